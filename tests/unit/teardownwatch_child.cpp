// A process for the teardown watch to watch: "hang" stays stuck with the watch
// alive; "linger" ends the watch in time, then goes on past its limit.
#include "teardownwatch.h"

#include <chrono>
#include <cstring>
#include <thread>

using namespace std::chrono_literals;

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    if (std::strcmp(argv[1], "hang") == 0) {
        const TTeardownWatch watch(7, 300ms);
        std::this_thread::sleep_for(60s);
    } else if (std::strcmp(argv[1], "linger") == 0) {
        { const TTeardownWatch watch(7, 300ms); }
        std::this_thread::sleep_for(900ms);
    } else {
        return 2;
    }
    return 0;
}
