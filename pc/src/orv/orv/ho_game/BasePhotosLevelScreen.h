#pragma once
#include "orv/ho_game/PhotoItem.h"
#include "orv/ho_game/PhotoPiecesLayer.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/mathematics/Vector2.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orv::base_game {
class Animation;
class AnimationInstance;
}  // namespace orv::base_game

namespace orv::ho_game {

class HOLevelPanningControl;

// The torn-photos levels: three photos lie in pieces on a table. The player drags groups of
// pieces together (a group dropped within 20 pixels of where a neighbouring group of its photo
// belongs takes that group's pieces); once all three photos are whole, every item in them enters
// the items panel and the player clicks them in the photos. The level completes
// `completion_delay` seconds after the last find.
//
// A photo is a layer file W x H: "$" and "@" controls are decoration; "piece" controls are
// pieces (see `piece_id`), each keyed by the file name followed by its id; any other control is
// an item control named "<item> -<piece id>[ <more>]", lying on that piece of its photo. Every
// group of a photo has its origin at the photo's centre, so two groups of a photo lie in their
// right relative place exactly when their positions are equal; an item control is a child of its
// piece's control.
//
// A press is a click while `click_pending` holds until the release: the table's press and a press
// on the top group set it; raising a covered group, moving the group or the press more than 15
// pixels from `press_origin`, and a find clear it. A click that finds nothing buzzes at the next
// update, ever lower the faster wrong clicks follow each other.
//
// The hint is a camera picture: a tilted snapshot ("kodak_picture") over one listed item of a
// shown panel entry, the item lifted onto it; a click on either takes the item. While it is up no
// other hint can be asked for.
//
// The concrete levels build in this order (`build_photos`): the music name,
// `SimpleGameLevelScreen::build_scene`, `add_background_layer`, `add_photo` for each photo,
// `scatter_groups`, `create_panning_control`, `load_state` with a saved tree. Main thread only
// after the build.
//
// Level state, below the base keys, children read back by position: "is_photos_done" ("true"
// while no panel entry has anything left to find) holds either the arrangement of every group
// ("photos" > the groups of each photo, see `save_sheet_groups`), or in the search: "photos" >
// "photo_name" (photo) with "pieces_count", "x" and "y" of its one group; "items" > "photo" >
// "name" for each item still to find, in panel order; "checked_items" > "photo" > "name" for
// each found one; "hinted_item_index".
class BasePhotosLevelScreen : public SimpleGameLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    using Point = mathematics::Vector2<float>;

    struct PhotoState {
        PhotoPiecesLayers layers;  // build order; one group left means the photo is whole
        std::vector<std::shared_ptr<PhotoItem>> items;  // file order of their first controls
    };

    struct PhotoItemRef {
        std::string photo;
        std::shared_ptr<PhotoItem> item;
    };

    // No skip; the help panel "help_photos" over two rows of the items panel; hints off and their
    // button hidden until the search begins; an empty table plane on the screen's scene.
    BasePhotosLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                          const std::string& level_name, GameScreen* game_screen);
    // The play area's, the groups' and the items' callbacks are cleared first: they call this screen.
    ~BasePhotosLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // The base, then the glide, a pending wrong-click buzz, and while shown the buzz level's decay
    // of 0.5 a second.
    void on_update(float dt) override;
    // Seconds from the last find to `complete_level`. Overrides may start something that plays
    // meanwhile; called once, in the release or find that ends the level.
    virtual float completion_delay();

    // Builds the table into the table plane, which takes its size. Raises Exception when the layer
    // file is missing.
    void add_background_layer(const std::string& layer_file);
    // Builds one photo onto the table: a group for every piece, its items gathered and disabled.
    // Raises Exception when the layer file is missing or an item control names no piece of it.
    void add_photo(const std::string& layer_file);
    // Lays every group of every photo out in rows over the table, photos in name order.
    void scatter_groups(float spread);
    // The play area right of the items panel, which never scrolls by dragging; places the table.
    void create_panning_control();
    // Moves the table by `delta` within the play area's limits; a press that has moved more than
    // 15 pixels is no click.
    void pan_scene(const Point& point, const Point& delta);
    // The play area's press: it ends its own drag at once and may be a click.
    void on_table_press(const Point& point);
    // A dragged group's pieces keep their centre on the play area.
    void on_layer_drag_move(PhotoPiecesLayer& group);
    // The drop: a click buzzes; neighbours lying in place join the group; a photo made whole
    // shows it and lets its items be clicked; the last one starts the search.
    void on_layer_drag_end(PhotoPiecesLayer& group);
    // A click on an item: found when a shown panel entry lists it and the press is a click.
    void on_item_clicked(PhotoItem& item);
    // Hides every control of `item`; the end of their check animation.
    void hide_item_controls(PhotoItem& item);
    // Buzzes for a wrong click.
    void play_error_sound();
    // Glides the first group of `photo` to `target` on the table at 0.003 s a pixel, eased; it
    // replaces a glide under way. Nothing happens for an unknown photo.
    void move_photo_to(const std::string& photo, const Point& target);

    // A camera picture over a random unfound item of a shown panel entry; false while one is up
    // or when there is none.
    bool show_hint() override;
    // Builds and starts the picture over the item `search_items[index]`, with a random tilt.
    // Raises Exception when "kodak_picture" (layer file or animation) is missing.
    void show_camera_picture(int32_t index);
    // Glides `group` so that `point` (in its frame) lies 100 pixels inside the play area (200 at
    // its right); a point already inside stops any glide where it is.
    void bring_into_view(const std::shared_ptr<user_interface::BaseControl>& group, const Point& point);
    // The picture's animation: up to "idle", then looping "idle".."idle_end" until taken.
    void on_picture_idle(base_game::AnimationInstance* instance);
    void loop_picture_idle(base_game::AnimationInstance* instance);
    void hide_picture(user_interface::BaseControl* picture_back);
    // A click on the picture or its item: takes the item when the press is a click and its
    // entry shows in the panel; else the picture stays up.
    void on_picture_clicked(PhotoItem* item, base_game::AnimationInstance* instance,
                            user_interface::BaseControl* picture_back);

    // Either form, from the panel's counts.
    std::shared_ptr<base_game::Parameter> save_state() const override;
    // Restores onto the freshly built and scattered scene. Names the scene lacks are skipped,
    // missing sections read empty; a tree without "is_photos_done" leaves the level fresh. The
    // camera picture comes back only over an item whose entry shows.
    void load_state(const std::shared_ptr<base_game::Parameter>& state) override;
    // The first group of `photo` holding the piece `key`; empty when none. An unknown photo is
    // entered with an empty record.
    std::shared_ptr<PhotoPiecesLayer> find_group_with_piece(const std::string& photo, const std::string& key);

    std::shared_ptr<HOLevelPanningControl> panning_control;  // empty until `create_panning_control`
    // The table: a child of the screen's own background plane; holds the table layer and every group.
    std::shared_ptr<user_interface::BaseControl> background_plane;
    bool click_pending = true;
    Point press_origin{0, 0};
    std::vector<PhotoItemRef> search_items;  // still to find, in the order they entered the panel
    std::map<std::string, PhotoState> photos;  // by photo layer file
    int32_t hinted_item_index = -1;
    bool error_sound_pending = false;
    float glide_remaining = -1.0f;  // seconds; no glide unless above 0
    float glide_duration = -1.0f;
    Point glide_start{0, 0};
    Point glide_target{0, 0};
    std::shared_ptr<user_interface::BaseControl> glide_control;
    std::vector<std::pair<std::string, std::string>> checked_items;  // {photo, item name}, finding order
    float error_level = 0.0f;  // its whole part picks the wrong-click buzz

protected:
    // The build every photos level shares: the table, three photos and the scatter's spread.
    void build_photos(const std::shared_ptr<base_game::Parameter>& state, const std::string& table,
                      const std::vector<std::string>& photo_files, float spread);

private:
    // Every item enters the panel in random order; no item at all completes the level.
    void start_search(PhotoPiecesLayer& last);
    // Lists `ref` under its panel entry (a new one for a new base name) and lets it be clicked.
    void list_item(const PhotoItemRef& ref);
    // `complete_level` after `completion_delay`, counted from the next show with `after_show`.
    void complete_after_delay(bool after_show = false);
    void restore_assembly(const base_game::Parameter& done);
    void restore_search(const base_game::Parameter& done);
    std::shared_ptr<base_game::Animation> required_animation(const std::string& name) const;
};

// The panel key of a photo item: `name` without its first "-s" and without the blanks and digits
// that end it ("lamp-s 2" gives "lamp", "cup12" gives "cup").
std::string photo_item_base_name(const std::string& name);

}  // namespace orv::ho_game
