#pragma once
// Every place where the host, the platform or a driver library calls into this library (an
// export, a window or dialog procedure, a callback) runs its work through GuardBoundary, so
// that no exception ever leaves it: one that would is traced with the boundary's name and the
// boundary answers its own failure value instead.
//
//   extern "C" Result WINAPI SomeExport(...)
//   {
//       return GuardBoundary("SomeExport", ResultFailure, [&] { return DoTheWork(...); });
//   }
//
// Allocations inside use new (std::nothrow) and check for null, and whatever is built so far is
// held by an owner (std::unique_ptr or the object's owner) across every call that may fail, so
// that a failure answered here leaves nothing behind.

#include <new>
#include <type_traits>
#include <utility>

// Traces that an exception reached the boundary (the library's one record of it).
void TraceEscapedException(const char* boundary) noexcept;

template <class Answer, class Work>
Answer GuardBoundary(const char* boundary, Answer failure, Work&& work) noexcept
{
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        TraceEscapedException(boundary);
        return failure;
    }
}

// For boundaries that answer nothing (a detach or notification callback).
template <class Work>
void GuardBoundary(const char* boundary, Work&& work) noexcept
{
    static_assert(std::is_void_v<decltype(work())>, "a boundary with an answer names its failure value");
    try {
        std::forward<Work>(work)();
    } catch (...) {
        TraceEscapedException(boundary);
    }
}

// The allocation form of the policy: new (std::nothrow), and a constructor that still throws
// (a member made with plain new) answers none as well, so that an owner that keeps raw pointers
// only ever sees an object or none.
template <class T, class... Args>
T* NewOrNull(Args&&... args) noexcept
{
    try {
        return new (std::nothrow) T(std::forward<Args>(args)...);
    } catch (...) {
        return nullptr;
    }
}
