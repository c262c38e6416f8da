#pragma once
// Root of every class the library owns through a pointer: its one virtual operation is the
// (deleting) destructor, so an owner deletes what it owns without knowing the class.

class ObjectBase {
public:
    ObjectBase() = default;
    virtual ~ObjectBase() = default;

    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;
};

// Deletes an owned object and clears the owner's pointer.
template <class T>
void DeleteOwned(T*& object)
{
    delete object;
    object = nullptr;
}
