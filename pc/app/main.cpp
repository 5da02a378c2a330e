#include "RunApplication.h"

#include "orv/ho_game_application/WindowApplication.h"

#include <clocale>

int main() {
    // Wide strings in the XML archives survive a round trip only under a UTF-8 character type;
    // numbers keep the "C" format.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return orv::app::run_application([](const orv::app::ApplicationSettings& settings) {
        return std::make_unique<orv::ho_game_application::WindowApplication>(
            settings.title, settings.width, settings.height, settings.program_folder, settings.user_data_folder);
    });
}
