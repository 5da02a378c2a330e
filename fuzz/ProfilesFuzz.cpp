// Starts the profiles from the fuzzer's bytes, as the program does at start-up: the provider is
// set and "default.pm" is loaded, which loads the first player's profile into the game screen.
// The first byte picks which file the rest is: 0, "default.pm" (a fixed profile file beside it);
// otherwise the first player's profile, given as the plain archive and scrambled here so that
// mutations reach past the header (a fixed "default.pm" names it). Loading never fails its
// caller, so any exception, crash, hang, sanitizer report or huge allocation is a finding, as is
// a profile file name in the list that is not "profile_<number>.profile".
#include "orv/base_game/BaseGameScreen.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/Profile.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/base_game/ProfilesResourceContext.h"
#include "orv/resource_manager/ResourceContextManager.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MemoryStreamManager.h"

namespace {

using namespace orv;

// A saved game with a text and a collection, so that both kinds of counts are read.
class FuzzGameScreen : public base_game::BaseGameScreen {
public:
    FuzzGameScreen() : BaseGameScreen(nullptr, "game") {}

    void save_binary(boost::archive::binary_oarchive& archive) const override { archive << progress << levels; }
    void load_binary(resource_manager::BinaryInputArchive& archive) override { archive >> progress >> levels; }
    void reset_progress() override {
        progress.clear();
        levels.clear();
    }

    std::string progress;
    std::vector<int32_t> levels;
};

const char* const k_profiles_list =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
    "<!DOCTYPE boost_serialization>\n"
    "<boost_serialization signature=\"serialization::archive\" version=\"18\">\n"
    "<_this class_id=\"0\" tracking_level=\"0\" version=\"0\">\n"
    "\t<Base class_id=\"1\" tracking_level=\"0\" version=\"0\"></Base>\n"
    "\t<profiles>1</profiles>\n"
    "\t<m_profile_file_index>1</m_profile_file_index>\n"
    "\t<m_profile_files class_id=\"2\" tracking_level=\"0\" version=\"0\">\n"
    "\t\t<count>1</count>\n"
    "\t\t<item_version>0</item_version>\n"
    "\t\t<item class_id=\"3\" tracking_level=\"0\" version=\"0\">\n"
    "\t\t\t<first>Ann</first>\n"
    "\t\t\t<second>profile_0.profile</second>\n"
    "\t\t</item>\n"
    "\t</m_profile_files>\n"
    "\t<profile_name>Ann</profile_name>\n"
    "</_this>\n"
    "</boost_serialization>\n";

// The profile file of "Ann" for inputs that are the list.
std::string saved_profile() {
    FuzzGameScreen screen;
    screen.progress = "chapter 2";
    screen.levels = {1, 2, 3};
    base_game::Profile profile(L"Ann", &screen);
    std::ostringstream out;
    profile.save(out);
    return out.str();
}

std::string scrambled(std::string bytes) {
    const std::string& key = base_game::scramble_text();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool locale_set = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    (void)locale_set;
    static const std::string profile = saved_profile();
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);

    auto streams = std::make_shared<fuzz::MemoryStreamManager>();
    if (data[0] == 0) {
        streams->files[{"rt_profiles_manager", "default.pm"}] = rest;
        streams->files[{"rt_profile", "profile_0.profile"}] = profile;
    } else {
        streams->files[{"rt_profiles_manager", "default.pm"}] = k_profiles_list;
        streams->files[{"rt_profile", "profile_0.profile"}] = scrambled(rest);
    }
    auto manager = std::make_shared<resource_manager::ResourceContextManager>(streams);
    auto context = std::make_shared<base_game::ProfilesResourceContext>(streams);
    manager->register_context(base_game::rt_profile_id(), context);
    manager->register_context(base_game::rt_profiles_manager_id(), context);
    resource_manager::set_resource_context_manager(manager);
    FuzzGameScreen screen;
    base_game::set_profiles_manager_provider(&screen);

    base_game::load_profiles_manager();
    const std::shared_ptr<base_game::ProfilesManager> profiles =
        base_game::profiles_manager_provider()->profiles_manager();
    for (const auto& [name, file] : profiles->m_profile_files)
        if (!base_game::ProfilesManager::is_profile_file_name(file))
            __builtin_trap();

    base_game::set_profiles_manager_provider(nullptr);
    resource_manager::set_resource_context_manager(nullptr);
    return 0;
}
