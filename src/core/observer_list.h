#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace listora {

// The observers of one manager, called in the order they were added, each at most once.
// An observer may add or remove observers (itself included) while it is being called: a removed
// one is not called afterwards in that pass, an added one only from the next notification on.
template <class T> class ObserverList {
public:
    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;

    // False when the observer is null or already present.
    bool Add(T* observer) {
        if (observer == nullptr || Contains(observer)) {
            return false;
        }
        m_items.push_back(observer);
        return true;
    }

    // False when the observer was not present.
    bool Remove(T* observer) {
        if (observer == nullptr) {
            return false;
        }
        const auto it = std::find(m_items.begin(), m_items.end(), observer);
        if (it == m_items.end()) {
            return false;
        }
        if (m_notifying > 0) {
            // A pass is walking the list by position: leave a hole, compact when it ends.
            *it = nullptr;
            m_hasHoles = true;
        } else {
            m_items.erase(it);
        }
        return true;
    }

    bool Contains(const T* observer) const {
        return observer != nullptr && std::find(m_items.begin(), m_items.end(), observer) != m_items.end();
    }

    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(m_items.begin(), m_items.end(), [](const T* o) { return o != nullptr; }));
    }
    bool Empty() const { return Count() == 0; }

    // The observers in call order.
    std::vector<T*> Items() const {
        std::vector<T*> items;
        std::copy_if(m_items.begin(), m_items.end(), std::back_inserter(items),
                     [](const T* o) { return o != nullptr; });
        return items;
    }

    // Calls f(observer) for every observer present when the pass starts and still present when its
    // turn comes.
    template <class F> void ForEach(F&& f) {
        PassGuard guard(*this);
        const std::size_t count = m_items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* observer = m_items[i]) {
                f(*observer);
            }
        }
    }

    // Calls (observer.*method)(args...) on every observer, as ForEach does.
    template <class Method, class... Args> void Notify(Method method, const Args&... args) {
        ForEach([&](T& observer) { (observer.*method)(args...); });
    }

private:
    class PassGuard {
    public:
        explicit PassGuard(ObserverList& list) : m_list(list) { ++m_list.m_notifying; }
        ~PassGuard() {
            if (--m_list.m_notifying == 0 && m_list.m_hasHoles) {
                std::erase(m_list.m_items, nullptr);
                m_list.m_hasHoles = false;
            }
        }
        PassGuard(const PassGuard&) = delete;
        PassGuard& operator=(const PassGuard&) = delete;

    private:
        ObserverList& m_list;
    };

    std::vector<T*> m_items;
    int m_notifying = 0;
    bool m_hasHoles = false;
};

} // namespace listora
