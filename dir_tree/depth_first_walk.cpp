// The walk keeps the levels it knows and has not handed over in walk order:
// a level listed puts its subdirectories right after itself, ahead of its
// later siblings. Workers list the first waiting levels while few enough are
// held; the calling thread hands the first level over once it is listed, and
// lists levels itself meanwhile, the first one when no worker has begun it.
#include "dir_tree/depth_first_walk.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "worker_threads.h"

namespace hx::dir_tree {
namespace {

class OrderedWalk {
 public:
  OrderedWalk(int threads, const std::function<LevelListing(const TreeLevel&)>& list)
      : threads_(std::max(threads, 1)),
        levels_ahead_(threads_ * kLevelsAheadPerThread),
        list_(list) {}

  void Run(TreeLevel root, const std::function<bool(LevelListing&)>& take) {
    std::vector<std::jthread> workers;  // joined after the lock below is given up
    bool workers_started = false;
    std::unique_lock<std::mutex> lock(mutex_);
    order_.emplace_back(std::move(root));
    while (!order_.empty()) {
      const Order::iterator first = order_.begin();
      // While a worker lists the first level, this thread lists a later one.
      while (first->state != State::kListed) {
        const Order::iterator next = first->state == State::kWaiting ? first : NextToList();
        if (next != order_.end()) {
          List(lock, next);
        } else {
          changed_.wait(lock);
        }
      }
      // Workers start once the first level is listed: it sets up what they
      // share. Those the system cannot start leave more for this thread.
      if (!workers_started) {
        StartWorkerThreads(&workers, threads_ - 1, [this] { Work(); });
        workers_started = true;
      }
      LevelListing listing = std::move(first->listing);
      order_.pop_front();
      --held_;
      changed_.notify_all();
      lock.unlock();
      const bool go_on = take(listing);
      lock.lock();
      if (!go_on) break;
    }
    stopped_ = true;
    changed_.notify_all();
  }

 private:
  enum class State { kWaiting, kListing, kListed };
  struct Node {
    explicit Node(TreeLevel to_list) : level(std::move(to_list)) {}
    TreeLevel level;
    State state = State::kWaiting;
    LevelListing listing;
  };
  using Order = std::list<Node>;

  // Lists `node` without the lock, then puts its subdirectories after it.
  void List(std::unique_lock<std::mutex>& lock, Order::iterator node) {
    node->state = State::kListing;
    ++held_;
    lock.unlock();
    LevelListing listing = list_(node->level);  // the node stays put: only its lister touches it
    lock.lock();
    const Order::iterator after = std::next(node);
    for (TreeLevel& subdirectory : listing.subdirectories)
      order_.emplace(after, std::move(subdirectory));
    listing.subdirectories.clear();
    node->listing = std::move(listing);
    node->state = State::kListed;
    changed_.notify_all();
  }

  // The first level no one has begun, while fewer than levels_ahead_ are held.
  Order::iterator NextToList() {
    if (held_ >= levels_ahead_) return order_.end();
    for (Order::iterator node = order_.begin(); node != order_.end(); ++node)
      if (node->state == State::kWaiting) return node;
    return order_.end();
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopped_) {
      const Order::iterator next = NextToList();
      if (next == order_.end()) {
        changed_.wait(lock);
      } else {
        List(lock, next);
      }
    }
  }

  const int threads_;
  const int levels_ahead_;
  const std::function<LevelListing(const TreeLevel&)>& list_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Order order_;   // levels known and not handed over, in walk order
  int held_ = 0;  // of those, the ones being listed or listed
  bool stopped_ = false;
};

}  // namespace

void WalkDepthFirst(TreeLevel root, int threads,
                    const std::function<LevelListing(const TreeLevel&)>& list,
                    const std::function<bool(LevelListing&)>& take) {
  OrderedWalk walk(threads, list);
  walk.Run(std::move(root), take);
}

}  // namespace hx::dir_tree
