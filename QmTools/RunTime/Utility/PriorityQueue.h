#pragma once
// A binary min-heap in a growable list, root at index 0. Items compare through CompareTo (or, for
// pointers, the pointee's CompareTo). Equal items never rise above one another on Enqueue, and
// Dequeue only moves a parent below a child that is strictly smaller, so ties come out in the
// order the heap gives them. The path search and the timer service both rely on that order.
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace QmTools::Utility {

namespace Detail {
template <class T> int Compare(const T& a, const T& b) {
    if constexpr (std::is_pointer_v<T>)
        return a->CompareTo(*b);
    else if constexpr (requires { a->CompareTo(*b); })
        return a->CompareTo(*b); // smart pointers
    else
        return a.CompareTo(b);
}
} // namespace Detail

template <class T> class PriorityQueue {
public:
    void Enqueue(T item) {
        data.push_back(std::move(item));
        std::size_t c = data.size() - 1;
        while (c > 0) {
            std::size_t p = (c - 1) / 2;
            if (Detail::Compare(data[c], data[p]) >= 0) break;
            std::swap(data[c], data[p]);
            c = p;
        }
    }

    T Dequeue() {
        if (data.empty()) throw std::out_of_range("Index was out of range.");
        T front = std::move(data[0]);
        data[0] = std::move(data.back());
        data.pop_back();
        std::size_t last = data.size() == 0 ? 0 : data.size() - 1;
        std::size_t p = 0;
        while (!data.empty()) {
            std::size_t c = 2 * p + 1;
            if (c > last) break;
            if (c + 1 <= last && Detail::Compare(data[c + 1], data[c]) < 0) ++c;
            if (Detail::Compare(data[p], data[c]) <= 0) break;
            std::swap(data[p], data[c]);
            p = c;
        }
        return front;
    }

    const T& Peek() const {
        if (data.empty()) throw std::logic_error("The queue is empty.");
        return data[0];
    }

    int Count() const { return static_cast<int>(data.size()); }
    bool Contains(const T& item) const {
        for (const auto& d : data)
            if (d == item) return true;
        return false;
    }
    void Clear() { data.clear(); }

    std::vector<T> data;
};

} // namespace QmTools::Utility
