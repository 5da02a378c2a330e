#include "orv/base_game/Animation.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/SelectionMask.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BuildDataFolder.h"
#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/HiddenObjectScenes.h"

namespace {

using orv::demo_data::HOSceneArt;
using orv::demo_data::SceneObject;

bool holds_any(const std::string& name, const std::vector<std::string>& fragments) {
    return std::any_of(fragments.begin(), fragments.end(),
                       [&](const std::string& f) { return name.find(f) != std::string::npos; });
}

// The panel key of a layer: the name cut at the first " -", without trailing blanks and digits.
std::string base_name(const std::string& name) {
    std::string base = name.substr(0, name.find(" -"));
    while (!base.empty() && (base.back() == ' ' || std::isdigit(static_cast<unsigned char>(base.back()))))
        base.pop_back();
    return base;
}

struct TicketName {
    int id = 0;
    std::vector<int> prerequisites;
    std::string dependency;
};

// "ticket -3 -1 -2 [key -t]": id 3, prerequisites 1 and 2, dependency "key -t".
TicketName parse_ticket(const std::string& name) {
    TicketName ticket;
    const std::size_t open = name.find('[');
    std::istringstream numbers(name.substr(0, open));
    std::string word;
    numbers >> word;  // "ticket"
    std::vector<int> ids;
    while (numbers >> word)
        ids.push_back(-std::stoi(word));
    if (!ids.empty()) {
        ticket.id = ids.front();
        ticket.prerequisites.assign(ids.begin() + 1, ids.end());
    }
    if (open != std::string::npos)
        ticket.dependency = name.substr(open + 1, name.find(']', open) - open - 1);
    return ticket;
}

TEST(GeneratedHOScenesTest, EverySceneOffersEnoughCandidatesAndSoundTickets) {
    for (const HOSceneArt* scene : orv::demo_data::hidden_object_scenes()) {
        SCOPED_TRACE(scene->name);
        int candidates = 0;
        std::map<int, TicketName> tickets;
        std::set<std::string> dependencies;
        for (const SceneObject& object : scene->objects) {
            SCOPED_TRACE(object.name);
            const bool named = scene->inclusions.empty() ? !holds_any(object.name, scene->exclusions)
                                                         : holds_any(object.name, scene->inclusions);
            const bool candidate = object.name.find("-shadow") == std::string::npos && named &&
                                   !holds_any(object.name, scene->stage_patterns);
            if (candidate && !object.hidden)
                ++candidates;
            if (candidate)
                EXPECT_NE(base_name(object.name), "ticket");  // the ticket stage's own entry has that key
            if (object.name.starts_with("ticket -")) {
                const TicketName ticket = parse_ticket(object.name);
                EXPECT_TRUE(tickets.emplace(ticket.id, ticket).second) << "a second ticket with id " << ticket.id;
                EXPECT_TRUE(dependencies.insert(ticket.dependency).second) << "a second ticket on " << ticket.dependency;
                EXPECT_NO_THROW(scene->object(ticket.dependency));
                EXPECT_FALSE(holds_any(ticket.dependency, scene->stage_patterns));
            }
        }
        if (scene->inclusions.empty()) {
            EXPECT_GE(candidates, 42);  // fewer than a free play asks for would stall the selection
        } else {
            EXPECT_GE(candidates, 4);  // a level that names its items takes them all
        }
        if (scene->name == orv::demo_data::generic_scene().name)
            EXPECT_FALSE(tickets.empty()) << "the level tests' scene shows every kind of ticket";

        // Prerequisites name existing tickets and never lead back to themselves.
        std::map<int, int> state;  // 1 being visited, 2 done
        std::function<bool(int)> acyclic = [&](int id) {
            if (state[id] == 1)
                return false;
            if (state[id] == 2)
                return true;
            state[id] = 1;
            for (const int before : tickets[id].prerequisites) {
                EXPECT_TRUE(tickets.count(before)) << "ticket " << id << " waits on a missing ticket " << before;
                if (tickets.count(before) && !acyclic(before))
                    return false;
            }
            state[id] = 2;
            return true;
        };
        for (const auto& [id, ticket] : tickets)
            EXPECT_TRUE(acyclic(id)) << "ticket " << id << " is in a prerequisite cycle";

        // A layer a scene animation hides at its first frame could never be clicked: a track
        // without visibility keys hides its layer too. A layer the scene draws hidden is one an
        // animation brings out later; so is a "!" layer (it takes no clicks), whose track is named
        // without the mark.
        const auto drawn_hidden = [&](const std::string& name) {
            return std::any_of(scene->objects.begin(), scene->objects.end(), [&](const SceneObject& object) {
                return (object.name == name && object.hidden) || object.name == "!" + name;
            });
        };
        for (const auto& animation : scene->animations)
            for (const auto& track : animation->m_tracks) {
                EXPECT_TRUE(!track->m_visibility.keys().empty() &&
                            (track->m_visibility.value_at(0.0f) || drawn_hidden(track->m_name)))
                    << scene->name << " hides " << track->m_name;
            }
    }
}

TEST(GeneratedHOScenesTest, EveryObjectsClickPointLiesWellInsideItsMask) {
    orv::demo_data::DataSet data;
    orv::demo_data::add_hidden_object_scenes(data);
    for (const HOSceneArt* scene : orv::demo_data::hidden_object_scenes())
        for (const SceneObject& object : scene->objects) {
            SCOPED_TRACE(object.name);
            if (object.name.starts_with("$") || object.name.starts_with("@") || object.name.starts_with("post_effect"))
                continue;  // scenery takes no clicks
            orv::base_game::SelectionMask mask;
            std::istringstream file(data.archive_file(
                "en", "en/textures/" + orv::demo_data::layer_mask_name(scene->name, object.name)));
            mask.load(file);
            ASSERT_EQ(mask.width, object.width);
            // The levels narrow every hit by 5 pixels: the whole square around the point must hit.
            const int x = object.click_x() - object.x;
            const int y = object.click_y() - object.y;
            for (int dy = -5; dy <= 5; ++dy)
                for (int dx = -5; dx <= 5; ++dx)
                    ASSERT_TRUE(mask.full || mask.hit(x + dx, y + dy)) << dx << ", " << dy;
        }
}

}  // namespace
