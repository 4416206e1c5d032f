#pragma once
// Enumerates the combinations of an array: every choice of n of its elements,
// each in ascending index order, ordered by their highest index descending and
// within that, recursively, by the lower indices descending.
#include <optional>
#include <vector>

template <class T>
class PermutationAndCombination {
 public:
  /// Every choice of n elements of t; none when t holds fewer than n (or n is below 1).
  static std::optional<std::vector<std::vector<T>>> GetCombination(const std::vector<T>& t, int n) {
    if (n < 1 || static_cast<int>(t.size()) < n) return std::nullopt;
    std::vector<int> b(static_cast<std::size_t>(n));
    std::optional<std::vector<std::vector<T>>> list;
    GetCombination(list, t, static_cast<int>(t.size()), n, b, n);
    return list;
  }

  /// The recursive step: picks element m - 1 of the combination among the first n of t.
  static void GetCombination(std::optional<std::vector<std::vector<T>>>& list, const std::vector<T>& t, int n,
                             int m, std::vector<int>& b, int M) {
    for (int i = n; i >= m; --i) {
      b[static_cast<std::size_t>(m - 1)] = i - 1;
      if (m > 1) {
        GetCombination(list, t, i - 1, m - 1, b, M);
      } else {
        if (!list) list.emplace();
        std::vector<T> pick;
        pick.reserve(static_cast<std::size_t>(M));
        for (int k = 0; k < M; ++k) pick.push_back(t[static_cast<std::size_t>(b[static_cast<std::size_t>(k)])]);
        list->push_back(std::move(pick));
      }
    }
  }
};
