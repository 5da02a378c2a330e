#include "RunApplication.h"

#include <clocale>
#include <cstdio>

namespace {

// Stands in for the game's window application until it exists: says so and ends the run.
class NothingToPlayApplication final : public orv::application::BaseApplication {
public:
    ~NothingToPlayApplication() override { shutdown(); }

    bool init() override {
        std::puts("Mara Vesk: Cloister Riddle: there is nothing to play yet. The engine builds and its "
                  "tests run; the game window does not exist so far (see README.md).");
        return true;
    }
    void shutdown() override {}
    void run_frame() override {}
    bool is_running() override { return false; }
};

}  // namespace

int main() {
    // Wide strings in the XML archives survive a round trip only under a UTF-8 character type;
    // numbers keep the "C" format.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return orv::app::run_application([](const orv::app::ApplicationSettings&) {
        return std::make_unique<NothingToPlayApplication>();
    });
}
