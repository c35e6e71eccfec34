#pragma once
#include <functional>
#include <map>
#include <vector>

namespace engine {

// A multicast callback. Subscribers keep the token to remove themselves; invoking while a
// handler adds or removes handlers is safe (a snapshot is called).
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  int Add(Handler handler) {
    int token = next_++;
    handlers_[token] = std::move(handler);
    return token;
  }
  void Remove(int token) { handlers_.erase(token); }
  bool HasSubscribers() const { return !handlers_.empty(); }
  size_t Count() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }
  void Invoke(Args... args) const {
    std::vector<std::pair<int, Handler>> snapshot(handlers_.begin(), handlers_.end());
    for (auto& [token, h] : snapshot) {
      if (h && handlers_.count(token)) h(args...);
    }
  }

 private:
  std::map<int, Handler> handlers_;
  int next_ = 1;
};

}  // namespace engine
