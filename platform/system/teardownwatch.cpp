/*
 * A second thread sleeps until the destructor sets m_done or the limit passes; in the latter case
 * it ends the process itself.
 */
#include "teardownwatch.h"

#include <cstdlib>

TTeardownWatch::TTeardownWatch(int exitCode, std::chrono::milliseconds limit)
    : m_watch([this, exitCode, limit] {
          std::unique_lock lock(m_mutex);
          // The predicate also covers a destructor that ran before the wait began.
          if (!m_finished.wait_for(lock, limit, [this] { return m_done; }))
              std::_Exit(exitCode);
      }) {}

TTeardownWatch::~TTeardownWatch() {
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_finished.notify_one();
    m_watch.join();
}
