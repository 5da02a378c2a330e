/*
 * Runs a stack of music themes and a second list of popped themes that are still fading. Push and
 * pop only switch themes between active and inactive; the gradual change comes from the ticks,
 * which the worker thread or a caller of update drives through update_themes. One mutex covers
 * both lists, so a tick never sees a half-done push or pop.
 */
#include "orv/base_game/MusicThemeManager.h"

#include "orv/base_game/BaseMusicTheme.h"
#include "orv/system_tools/SimpleTimer.h"

#include <chrono>

namespace orv::base_game {

namespace {
constexpr std::chrono::milliseconds k_tick(50);
// A popped theme is released once its fade is below this level.
constexpr float k_silent_level = 0.0001f;
}  // namespace

MusicThemeManager& MusicThemeManager::instance() {
    static MusicThemeManager manager;
    return manager;
}

MusicThemeManager::MusicThemeManager(bool start_thread)
    : m_timer(std::make_shared<system_tools::SimpleTimer>()) {
    // Started in the body, once the members are initialised: the timer and the volume are declared
    // after the thread, so a thread started from the initialiser list could run before they exist.
    if (start_thread)
        m_thread = std::make_shared<std::thread>([this] { run(); });
}

MusicThemeManager::~MusicThemeManager() {
    {
        // Setting the flag under the lock keeps the thread from missing the wake-up between
        // testing the flag and falling asleep.
        std::lock_guard guard(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread) {
        m_thread->join();
        m_thread.reset();
    }
    m_timer.reset();
}

void MusicThemeManager::push_theme(std::shared_ptr<BaseMusicTheme> theme) {
    std::lock_guard guard(m_lock);
    if (!m_stack.empty()) {
        // The old top is deactivated before the new one is activated, so pushing the theme that is
        // already on top leaves it active.
        m_stack.back()->set_active(false);
        m_stack.back()->on_deactivate();
    }
    m_stack.push_back(theme);
    theme->set_volume(m_volume);
    theme->apply_volume();
    theme->play();
    theme->apply_volume();
    theme->set_active(true);
    theme->on_activate();
}

void MusicThemeManager::pop_theme() {
    std::lock_guard guard(m_lock);
    if (m_stack.empty())
        return;
    const std::shared_ptr<BaseMusicTheme> top = m_stack.back();
    top->set_active(false);
    top->on_deactivate();
    m_fading.push_back(top);
    m_stack.pop_back();
    if (!m_stack.empty()) {
        m_stack.back()->set_active(true);
        m_stack.back()->on_activate();
    }
}

void MusicThemeManager::set_volume(float volume) {
    // Under the lock: the music thread sets the same sounds' volumes while it fades them.
    std::lock_guard guard(m_lock);
    // Remembered as well as applied, because push_theme gives this volume to themes that arrive
    // later.
    m_volume = volume;
    for (const std::shared_ptr<BaseMusicTheme>& theme : m_stack) {
        theme->set_volume(volume);
        theme->apply_volume();
    }
}

void MusicThemeManager::stop() {
    {
        std::lock_guard guard(m_lock);
        for (const std::shared_ptr<BaseMusicTheme>& theme : m_stack)
            theme->stop();
        for (const std::shared_ptr<BaseMusicTheme>& theme : m_fading)
            theme->stop();
        m_stack.clear();
        m_fading.clear();
        m_stop = true;
    }
    m_wake.notify_all();
    // Joined with the lock released: the thread has to take the lock again to leave its wait, so
    // joining while holding it would deadlock. The pointer is then emptied, which makes a second
    // stop or the destructor skip the join.
    if (m_thread) {
        m_thread->join();
        m_thread.reset();
    }
}

void MusicThemeManager::update(float dt) {
    std::lock_guard guard(m_lock);
    update_themes(dt);
}

float MusicThemeManager::volume() const {
    std::lock_guard guard(m_lock);
    return m_volume;
}

std::vector<std::shared_ptr<BaseMusicTheme>> MusicThemeManager::stack() const {
    std::lock_guard guard(m_lock);
    return m_stack;
}

std::vector<std::shared_ptr<BaseMusicTheme>> MusicThemeManager::fading() const {
    std::lock_guard guard(m_lock);
    return m_fading;
}

void MusicThemeManager::update_themes(float dt) {
    for (const std::shared_ptr<BaseMusicTheme>& theme : m_stack)
        theme->update(dt);
    // The index moves on only when a theme is kept. After an erase the next theme slides into the
    // same place: with levels 0 and 0.5, the first is erased and the second is then looked at as
    // index 0.
    for (std::size_t i = 0; i < m_fading.size();) {
        m_fading[i]->update(dt);
        if (m_fading[i]->level() < k_silent_level)
            m_fading.erase(m_fading.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void MusicThemeManager::run() {
    std::unique_lock lock(m_lock);
    // The flag is read under the lock, so a stop that has emptied the lists is never followed by
    // another tick.
    while (!m_stop) {
        m_timer->update();
        // The time since the previous tick in whole milliseconds.
        const uint64_t milliseconds = (m_timer->total() - m_timer->previous_total()) / 1000;
        update_themes(static_cast<float>(milliseconds) / 1000.0f);
        // The wait releases the lock while it sleeps, which is when push, pop and the other calls
        // get their turn. The predicate sends a spurious wake-up back to sleep.
        m_wake.wait_for(lock, k_tick, [this] { return m_stop.load(); });
    }
}

}  // namespace orv::base_game
