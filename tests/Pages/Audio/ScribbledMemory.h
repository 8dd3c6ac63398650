#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Objects whose memory is filled with a pattern as soon as they are
// destroyed and given back only when the ScribbledMemory goes: a call that
// still reaches a destroyed object reads the pattern (its pointers point
// nowhere) and crashes at once, with or without a sanitizer.
class ScribbledMemory {
public:
    static constexpr unsigned char kPattern = 0xA5;

    ScribbledMemory() = default;
    ScribbledMemory(const ScribbledMemory&) = delete;
    ScribbledMemory& operator=(const ScribbledMemory&) = delete;
    ~ScribbledMemory() {
        for (const Block& block : _blocks) ::operator delete(block.memory, block.alignment);
    }

    // An object to end with destroy().
    template <class T, class... Args>
    T* make(Args&&... args) {
        return new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }
    template <class T>
    static void destroy(T* object) {
        object->~T();
        std::memset(static_cast<void*>(object), kPattern, sizeof(T));
    }
    // A shared object destroyed (and scribbled) when its last owner lets go.
    template <class T, class... Args>
    std::shared_ptr<T> makeShared(Args&&... args) {
        return std::shared_ptr<T>(make<T>(std::forward<Args>(args)...), [](T* object) { destroy(object); });
    }

private:
    struct Block {
        void* memory;
        std::align_val_t alignment;
    };
    void* allocate(std::size_t size, std::size_t alignment) {
        const std::align_val_t a{std::max(alignment, alignof(std::max_align_t))};
        void* memory = ::operator new(size, a);
        _blocks.push_back({memory, a});
        return memory;
    }
    std::vector<Block> _blocks;
};
