#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

// Memory for the large arrays of a million-event log (its text, the index of its lines) that the
// kernel may back with huge pages: a 16 MB index then costs a few page faults instead of some
// four thousand, which on a virtual machine is much of the time it takes to fill.

// Asks for huge pages for the whole pages within [data, data + size); a hint, nothing more.
void AdviseHugePages(void *data, size_t size);

// Memory from std::malloc, or for a large block, aligned to a huge page and advised as above.
// Freed with std::free.
void *AllocateLarge(size_t bytes);

// A std::vector allocator for such arrays.
template <class T> struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <class U> LargeAllocator(const LargeAllocator<U> &) noexcept {}

    T *allocate(size_t n)
    {
        if (n > std::numeric_limits<size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        void *p = AllocateLarge(n * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        return static_cast<T *>(p);
    }
    void deallocate(T *p, size_t) noexcept { std::free(p); }

    friend bool operator==(const LargeAllocator &, const LargeAllocator &) { return true; }
};
