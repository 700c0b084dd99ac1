#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/ext/value/math_extensions.h"
#include "framework/values/nullable.h"
#include "platform/core/node.h"

// List extensions. An indexable list is anything with size() and operator[] (vector, array,
// span, deque); enumerable means any range. Tolerant readers (First, Last, TryGet, PickRandom,
// PickRandoms, IsEmpty) give the element type's empty value or an empty result; operations that
// need a position (Swap) throw std::out_of_range.
class ListExt {
public:
    template <class T>
    using Iterator = std::function<void(T item, int idx)>;
    template <class T>
    using IteratorWithPointer = std::function<void(T item, int idx, bool first, bool last)>;
    template <class T, class U>
    using Mapper = std::function<U(T t)>;
    template <class T, class U>
    using Reducer = std::function<T(T prev, U current)>;

    template <class L>
    using Element = std::ranges::range_value_t<L>;

    // The count is read again before every step, so elements appended by `iter` are visited.
    template <class L>
    static void Loop(L& l, const Iterator<Element<L>>& iter) {
        for (int idx = 0; idx < Count(l); ++idx) iter(l[static_cast<size_t>(idx)], idx);
    }
    template <class L>
    static void LoopWithPointer(L& l, const IteratorWithPointer<Element<L>>& iter) {
        for (int idx = 0; idx < Count(l); ++idx) iter(l[static_cast<size_t>(idx)], idx, idx == 0, idx + 1 == Count(l));
    }
    // From the last index down to 0; `first` and `last` still tell the position in the list.
    template <class L>
    static void LoopReverse(L& l, const IteratorWithPointer<Element<L>>& iter) {
        for (int idx = Count(l) - 1; idx >= 0; --idx) {
            if (idx >= Count(l)) continue;  // the callback shortened the list
            iter(l[static_cast<size_t>(idx)], idx, idx == 0, idx + 1 == Count(l));
        }
    }

    template <class L, class F>
    static auto Map(const L& list, F&& mapper) {
        std::vector<std::remove_cvref_t<std::invoke_result_t<F&, const Element<L>&>>> out;
        for (const auto& item : list) out.push_back(mapper(item));
        return out;
    }
    template <class L, class T, class F>
    static T Fold(const L& l, T initialValue, F&& reducer) {
        T acc = std::move(initialValue);
        for (const auto& item : l) acc = reducer(std::move(acc), item);
        return acc;
    }

    template <class L>
    static Element<L> First(const L& arr) {
        return std::size(arr) == 0 ? Element<L>{} : arr[0];
    }
    template <class L>
    static Element<L> Last(const L& l) {
        return std::size(l) == 0 ? Element<L>{} : l[std::size(l) - 1];
    }
    template <class L>
    static Element<L> TryGet(const L& list, int idx) {
        return idx >= 0 && idx < Count(list) ? list[static_cast<size_t>(idx)] : Element<L>{};
    }
    // The first element that is present (see IsPresent); the empty value when none is.
    template <class L>
    static Element<L> GetNullable(const L& list) {
        for (const auto& item : list)
            if (IsPresent(item)) return item;
        return Element<L>{};
    }
    template <class L>
    static bool IsEmpty(const L& l) {
        return std::size(l) == 0;
    }
    template <class L>
    static bool IsLastIdx(const L& list, int idx) {
        return Count(list) > 0 && static_cast<int64_t>(Count(list)) == static_cast<int64_t>(idx) + 1;
    }
    template <class L1, class L2>
    static bool IsEqual(const L1& list1, const L2& list2) {
        if (std::size(list1) != std::size(list2)) return false;
        for (size_t i = 0; i < std::size(list1); ++i)
            if (!(list1[i] == list2[i])) return false;
        return true;
    }
    // Every element of `list2` is in `list1` (one way); with shouldSameSize the counts must match.
    template <class L1, class L2>
    static bool IsContain(const L1& list1, const L2& list2, bool shouldSameSize) {
        if (shouldSameSize && std::size(list1) != std::size(list2)) return false;
        for (const auto& item : list2)
            if (std::find(std::begin(list1), std::end(list1), item) == std::end(list1)) return false;
        return true;
    }
    // Appends `item` unless an element satisfies `predicate`; true when appended.
    template <class L, class P>
    static bool AddIfNotExist(L& list, Element<L> item, P&& predicate) {
        for (const auto& e : list)
            if (predicate(e)) return false;
        list.push_back(std::move(item));
        return true;
    }
    template <class L>
    static Element<L> Push(L& list, Element<L> item) {
        list.push_back(item);
        return item;
    }
    template <class L>
    static bool RemoveLast(L& list) {
        if (std::size(list) == 0) return false;
        list.pop_back();
        return true;
    }
    // The elements satisfying `p`, in order; they are taken out of `l`.
    template <class L, class P>
    static std::vector<Element<L>> RemoveWhere(L& l, P&& p) {
        std::vector<Element<L>> removed;
        for (const auto& e : l)
            if (p(e)) removed.push_back(e);
        if (!removed.empty()) l.erase(std::remove_if(l.begin(), l.end(), [&](const auto& e) { return p(e); }), l.end());
        return removed;
    }
    template <class T>
    static std::vector<T> Combine(std::initializer_list<std::vector<T>> lists) {
        return Combine(std::span<const std::vector<T>>(lists.begin(), lists.size()));
    }
    template <class T>
    static std::vector<T> Combine(std::span<const std::vector<T>> lists) {
        std::vector<T> out;
        for (const auto& l : lists) out.insert(out.end(), l.begin(), l.end());
        return out;
    }
    template <class T>
    static std::vector<T> Combine(const std::vector<std::vector<T>>& lists) {
        return Combine(std::span<const std::vector<T>>(lists));
    }
    template <class A>
    static std::vector<Element<A>> ToList(const A& arr) {
        return std::vector<Element<A>>(std::begin(arr), std::end(arr));
    }
    // The first element satisfying `predicate` goes to `found` when it is present; otherwise
    // `notFound` is called when given.
    template <class L, class P, class F, class N = std::nullptr_t>
    static void TryFind(const L& l, P&& predicate, F&& found, N&& notFound = nullptr) {
        for (const auto& e : l) {
            if (!predicate(e)) continue;
            if (IsPresent(e)) {
                found(e);
                return;
            }
            break;
        }
        if constexpr (!std::is_null_pointer_v<std::remove_cvref_t<N>>) {
            if constexpr (std::is_constructible_v<bool, N&>) {
                if (!static_cast<bool>(notFound)) return;
            }
            notFound();
        }
    }
    // Each node's component of type T, or null where it has none (the entry stays).
    template <class T>
    static std::vector<T*> CastToComponent(const std::vector<platform::Node*>& list) {
        std::vector<T*> out;
        out.reserve(list.size());
        for (platform::Node* n : list) out.push_back(n ? n->GetComponent<T>() : nullptr);
        return out;
    }
    template <class T>
    static std::vector<T*> CastToComponent(const std::vector<platform::Ref<platform::Node>>& list) {
        std::vector<T*> out;
        out.reserve(list.size());
        for (const auto& n : list) out.push_back(n ? n->GetComponent<T>() : nullptr);
        return out;
    }
    template <class L>
    static Element<L> PickRandom(const L& list) {
        if (std::size(list) == 0) return Element<L>{};
        return list[static_cast<size_t>(MathExtensions::GetRandom().Next(0, Count(list)))];
    }
    // `count` (clamped to [0, size]) elements from distinct positions, in the order drawn.
    template <class L>
    static std::vector<Element<L>> PickRandoms(const L& list, int count) {
        std::vector<Element<L>> result;
        if (std::size(list) == 0) return result;
        std::vector<Element<L>> copy(std::begin(list), std::end(list));
        count = MathExtensions::Clamp(count, 0, static_cast<int>(copy.size()));
        platform::SystemRandom random = MathExtensions::GetRandom();
        for (int i = 0; i < count && !copy.empty(); ++i) {
            const auto idx = static_cast<size_t>(random.Next(0, static_cast<int>(copy.size())));
            result.push_back(copy[idx]);
            copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(idx));
        }
        return result;
    }
    // In place: for n from the count down to 2, swap a random k in [0, n) with n - 1.
    template <class L>
    static void Shuffle(L& list) {
        platform::SystemRandom random = MathExtensions::GetRandom();
        for (int n = Count(list); n >= 2; --n) {
            const int k = random.Next(0, n);
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
        }
    }
    template <class L>
    static void Swap(L& list, int indexA, int indexB) {
        if (indexA < 0 || indexA >= Count(list) || indexB < 0 || indexB >= Count(list))
            throw std::out_of_range("ListExt::Swap: index outside the list");
        using std::swap;
        swap(list[static_cast<size_t>(indexA)], list[static_cast<size_t>(indexB)]);
    }
    // The texts with a one-character separator between neighbours.
    static std::string Flatten(std::span<const std::string> strs, char32_t separator);

private:
    template <class L>
    static int Count(const L& l) {
        return static_cast<int>(std::size(l));
    }
};
