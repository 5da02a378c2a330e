/*
 * Takes the builder and the name by value and moves both into the descriptor.
 */
#include "orv/ho_game/ChapterDesc.h"

#include <utility>

namespace orv::ho_game {

ChapterDesc::ChapterDesc(boost::function<void()> builder, std::string name, float time_limit)
    : name(std::move(name)), time_limit(time_limit), builder(std::move(builder)) {}

}  // namespace orv::ho_game
