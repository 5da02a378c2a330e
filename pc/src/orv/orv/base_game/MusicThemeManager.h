#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace orv::system_tools {
class SimpleTimer;
}

namespace orv::base_game {

class BaseMusicTheme;

// The process's music: a stack of themes whose top plays and fades in while every other theme
// fades out and stops. A worker thread ticks every 50 ms: it advances the fades of the stacked
// themes and of the popped ones still fading out, and keeps their streamed sounds filled.
//
// Locking: one mutex guards the lists and everything done to the themes' sounds: a whole tick,
// push, pop, set_volume and the first half of stop.
class MusicThemeManager {
public:
    // The process-wide manager, made (with its thread running) on first use.
    static MusicThemeManager& instance();

    // A manager of its own; with `start_thread` false nothing ticks it but `update`.
    explicit MusicThemeManager(bool start_thread = true);
    // Asks the thread to end and joins it. Themes still held are released, not stopped.
    ~MusicThemeManager();

    MusicThemeManager(const MusicThemeManager&) = delete;
    MusicThemeManager& operator=(const MusicThemeManager&) = delete;

    // Covers the current top (it fades out) and plays `theme` on top at the manager's volume.
    // The same theme may be pushed twice; it is then held twice.
    void push_theme(std::shared_ptr<BaseMusicTheme> theme);
    // Moves the top to the fading list and makes the theme below it the top again; nothing on an
    // empty stack.
    void pop_theme();
    // The music volume, 0..1, applied at once to every stacked theme; themes fading out after a
    // pop keep the volume they had.
    void set_volume(float volume);
    // Stops every theme, empties both lists and ends the thread, returning once it has joined.
    // Themes pushed afterwards play but are never faded or refilled. Called at shutdown, before
    // the sound device goes.
    void stop();

    // One tick of `dt` seconds, as the thread runs it.
    void update(float dt);

    float volume() const;
    std::vector<std::shared_ptr<BaseMusicTheme>> stack() const;
    std::vector<std::shared_ptr<BaseMusicTheme>> fading() const;

private:
    void run();
    // The body of a tick; the caller holds the lock.
    void update_themes(float dt);

    std::vector<std::shared_ptr<BaseMusicTheme>> m_stack;   // the last is the top
    std::vector<std::shared_ptr<BaseMusicTheme>> m_fading;  // popped, until silent
    std::atomic<bool> m_stop = false;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;  // cuts the thread's 50 ms sleep short when it must end
    std::shared_ptr<std::thread> m_thread;
    std::shared_ptr<system_tools::SimpleTimer> m_timer;
    float m_volume = 1.0f;
};

}  // namespace orv::base_game
