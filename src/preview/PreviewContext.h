#pragma once
// What the page preview and the printer picture ask of the printer context beyond what every
// element asks (ViewContext): the driver's renderer library and the picture's tables from the
// customisation library, the tests of their conditions, the cursor, the settings model and the
// registry store. The context implements it; the preview never includes the context.

#include <windows.h>

#include <cstddef>

#include "base/ResultCodes.h"

class FeatureModel;
class PrinterUiContext;
class RegistryStore;
struct NamePairRecord;
struct PictureLayout;

class PreviewContext {
public:
    // size: in, the buffer's size in characters; out, the path's length.
    virtual Result GetComponentFilePath(wchar_t* buffer, size_t* size, int type) = 0;
    // The library's own module, which the renderer is given at creation.
    virtual HINSTANCE GetRendererLibraryInstance() = 0;
    // The context as the driver's libraries know it.
    virtual PrinterUiContext* ContextForRenderer() = 0;
    // 1 when every (feature, option) pair holds; an empty list holds.
    virtual int TestConditionPairs(const NamePairRecord* pairs, int count) = 0;
    // The customisation library's picture tables; a failure (and an empty layout) without them.
    virtual Result GetPictureLayout(PictureLayout* layout) = 0;
    // A cursor of the resource library, the caller's to destroy; none without it.
    virtual HCURSOR LoadPictureCursor(UINT id) = 0;
    virtual FeatureModel* GetFeatureModel() const = 0;
    virtual RegistryStore* GetRegistryStore() const = 0;

protected:
    ~PreviewContext() = default;
};
