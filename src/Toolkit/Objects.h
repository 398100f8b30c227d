#pragma once
// Numbered objects: files, folder listings, XML trees, database connections,
// threads, pictures and fonts are addressed by numbers. A fixed number chosen
// by the program names an object; creating under a number in use frees the
// old object first; NewObjectNumber (-1) asks for a fresh number, which the
// creating operation returns. 0 is never a valid number: it means failure.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace Toolkit {

using ObjectNumber = std::intptr_t;
constexpr ObjectNumber NewObjectNumber = -1;

// Numbers handed out for NewObjectNumber start far above the small fixed
// numbers the program uses, so the two never meet.
constexpr ObjectNumber FirstDynamicNumber = 0x100000;

template <typename T>
class ObjectTable {
public:
    // Stores the object under the number (or a new number for -1) and
    // returns the number; 0 when the number is not usable or obj is empty.
    ObjectNumber Put(ObjectNumber number, std::unique_ptr<T> obj)
    {
        if (!obj || number == 0 || number < NewObjectNumber)
            return 0;
        std::unique_ptr<T> old;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (number == NewObjectNumber)
                number = nextNumber++;
            auto it = objects.find(number);
            if (it != objects.end()) {
                old = std::move(it->second);
                it->second = std::move(obj);
            } else {
                objects.emplace(number, std::move(obj));
            }
        }
        // The old object is destroyed outside the lock: its destructor may
        // take locks of its own (a database connection, a thread join).
        return number;
    }

    // The object under the number, or nullptr. The pointer stays valid until
    // the number is freed or reused; callers on two threads must not free a
    // number the other still uses (the program never does).
    T *Get(ObjectNumber number) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = objects.find(number);
        return it == objects.end() ? nullptr : it->second.get();
    }

    bool Free(ObjectNumber number)
    {
        std::unique_ptr<T> old;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = objects.find(number);
            if (it == objects.end())
                return false;
            old = std::move(it->second);
            objects.erase(it);
        }
        return true;
    }

    void FreeAll()
    {
        std::map<ObjectNumber, std::unique_ptr<T>> old;
        {
            std::lock_guard<std::mutex> lock(mutex);
            old.swap(objects);
        }
    }

    template <typename F>
    void ForEach(F f) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto &[n, o] : objects)
            f(n, *o);
    }

private:
    mutable std::mutex mutex;
    std::map<ObjectNumber, std::unique_ptr<T>> objects;
    ObjectNumber nextNumber = FirstDynamicNumber;
};

} // namespace Toolkit

using Toolkit::NewObjectNumber;
using Toolkit::ObjectNumber;
