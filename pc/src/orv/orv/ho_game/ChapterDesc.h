#pragma once
#include <boost/function.hpp>

#include <string>

namespace orv::ho_game {

// One chapter still to play: its name (also the name of its resource group and of its map), the
// clock it starts from when begun anew, and the builder that registers its level screens, links
// and cutscenes on the game screen.
struct ChapterDesc {
    ChapterDesc(boost::function<void()> builder, std::string name, float time_limit);

    std::string name;
    float time_limit = 0.0f;  // seconds
    boost::function<void()> builder;
};

}  // namespace orv::ho_game
