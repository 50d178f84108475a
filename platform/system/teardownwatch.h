#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Ends the process with exitCode, at once and without any further clean-up,
// unless it is destroyed within limit: for a teardown that can hang for good
// once the user has already seen the program end.
class TTeardownWatch {
public:
    TTeardownWatch(int exitCode, std::chrono::milliseconds limit);
    ~TTeardownWatch();
    TTeardownWatch(const TTeardownWatch&) = delete;
    TTeardownWatch& operator=(const TTeardownWatch&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_watch; // last: it uses the members above
};
