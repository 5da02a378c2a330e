#include "RunApplication.h"

#include "orv/application/BaseApplication.h"

#include "platform/kernel/Kernel.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowPlacement.h"
#include "support/ChildProcess.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using orv::app::ApplicationSettings;
using orv::app::run_application;
using orv::app::RunParameters;

// What the fake application saw, in order.
struct Journal {
    std::vector<std::string> events;
    ApplicationSettings settings;
    bool made = false;
};

class FakeApplication final : public orv::application::BaseApplication {
public:
    FakeApplication(Journal& journal, bool init_result, int frames)
        : m_journal(journal), m_init_result(init_result), m_frames(frames) {}
    ~FakeApplication() override { m_journal.events.push_back("destroyed"); }

    bool init() override {
        m_journal.events.push_back("init");
        return m_init_result;
    }
    void shutdown() override {}
    void run_frame() override {
        m_journal.events.push_back("frame");
        --m_frames;
    }
    bool is_running() override { return m_frames > 0; }

private:
    Journal& m_journal;
    bool m_init_result;
    int m_frames;
};

// Failed checks of the running test case so far: a forked child that checks for itself reports
// only the failures it added.
int failures_so_far() {
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

// A run in folders of the test's own: program, per-user data and lock files.
class RunApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        m_root = orv::test::temp_folder();
        m_parameters.program_folder = m_root + "program/";
        m_parameters.user_data_folder = m_root + "data";
        std::filesystem::create_directories(m_parameters.program_folder);
        std::filesystem::create_directories(m_root + "locks");
        platform::kernel::kernel_test_hooks().named_object_folder = m_root + "locks";
        // No lock of this test may fall back into the real runtime folder.
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
            m_inherited_runtime = runtime;
        ::setenv("XDG_RUNTIME_DIR", (m_root + "locks").c_str(), 1);
        platform::window::placement_test_hooks().screen_size = platform::window::ScreenSize{1920, 1080};
        platform::window::set_message_box_hook(
            [this](const std::string& caption, const std::string& text) { m_boxes.push_back(caption + ": " + text); });
        orv::application::cheat_mode = false;
    }
    void TearDown() override {
        platform::window::set_message_box_hook({});
        platform::window::placement_test_hooks().screen_size.reset();
        platform::kernel::kernel_test_hooks().named_object_folder.reset();
        if (m_inherited_runtime)
            ::setenv("XDG_RUNTIME_DIR", m_inherited_runtime->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    int run(bool init_result = true, int frames = 0) {
        return run_application(
            [&](const ApplicationSettings& settings) {
                m_journal.made = true;
                m_journal.settings = settings;
                return std::make_unique<FakeApplication>(m_journal, init_result, frames);
            },
            m_parameters);
    }

    std::string m_root;
    RunParameters m_parameters;
    Journal m_journal;
    std::vector<std::string> m_boxes;
    std::optional<std::string> m_inherited_runtime;
};

TEST_F(RunApplicationTest, RunsInitThenFramesWhileRunningThenDestroys) {
    EXPECT_EQ(run(true, 3), 0);
    EXPECT_EQ(m_journal.events, (std::vector<std::string>{"init", "frame", "frame", "frame", "destroyed"}));
    EXPECT_EQ(m_journal.settings.title, L"Mara Vesk: Cloister Riddle");
    EXPECT_EQ(m_journal.settings.program_folder, m_parameters.program_folder);
    EXPECT_EQ(m_journal.settings.user_data_folder, m_parameters.user_data_folder);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(RunApplicationTest, FailedInitDestroysTheApplicationAndExitsWithOne) {
    EXPECT_EQ(run(false, 3), 1);
    EXPECT_EQ(m_journal.events, (std::vector<std::string>{"init", "destroyed"}));
}

TEST_F(RunApplicationTest, SecondInstanceShowsTheBoxAndMakesNoApplication) {
    ASSERT_NE(platform::kernel::CreateMutexA(nullptr, 1, "mara_vesk"), nullptr);
    ASSERT_EQ(platform::kernel::GetLastError(), platform::kernel::ERROR_SUCCESS);

    EXPECT_EQ(run(), 0);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Exception: Application already running"});
    EXPECT_FALSE(m_journal.made);
}

// Two logins of one user have different runtime folders but share the saves: the second copy must
// still find the first one's lock, or the last to close overwrites the other's saves.
TEST_F(RunApplicationTest, ASecondCopyOverTheSameSavesLeavesWhateverItsRuntimeFolder) {
    platform::kernel::kernel_test_hooks().named_object_folder.reset();
    const auto inherited = [](const char* name) { const char* value = std::getenv(name); return value ? std::optional<std::string>(value) : std::nullopt; };
    const std::optional<std::string> data_home = inherited("XDG_DATA_HOME");
    const std::optional<std::string> runtime = inherited("XDG_RUNTIME_DIR");
    const std::string data = m_parameters.user_data_folder;
    std::filesystem::create_directories(m_root + "run1");
    std::filesystem::create_directories(m_root + "run2");
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (m_root + "run1").c_str(), 1);
    ASSERT_NE(platform::kernel::CreateMutexA(nullptr, 1, "mara_vesk"), nullptr);
    ASSERT_EQ(platform::kernel::GetLastError(), platform::kernel::ERROR_SUCCESS);

    ::setenv("XDG_RUNTIME_DIR", (m_root + "run2").c_str(), 1);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Exception: Application already running"});
    EXPECT_FALSE(m_journal.made);
    for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", data_home}, std::pair{"XDG_RUNTIME_DIR", runtime}})
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
}

// Wherever the lock beside the saves cannot be had, the game still starts, as a player who may not
// write there meets it (so the copies run without root's rights). As long as some lock could be
// taken, a second copy over the same saves still leaves, even when it names the data folder
// through a link; only when none can be taken anywhere is the player told that nothing keeps a
// second copy out. The lock file left by an earlier run is owned by whoever runs the test.
TEST_F(RunApplicationTest, TheLockNeverKeepsTheGameFromStartingYetStillKeepsOutASecondCopy) {
    enum class Left { nothing, file, fifo };  // what an earlier run or accident left at the lock's path
    struct Case {
        const char* what;
        mode_t data_mode;
        Left left;
        mode_t left_mode;
        std::optional<mode_t> runtime_mode;  // no value: XDG_RUNTIME_DIR is not set
        bool locked_in_runtime_folder;
        bool second_copy_refused;
    };
    const Case cases[] = {
        {"data folder read-only", 0555, Left::nothing, 0, 0777, true, true},
        {"lock file read-only", 0555, Left::file, 0444, 0777, false, true},
        {"lock file unopenable", 0777, Left::file, 0000, 0777, true, true},
        // Opened for reading alone, a FIFO would wait for a writer for ever.
        {"FIFO in the lock file's place", 0555, Left::fifo, 0444, 0777, true, true},
        {"no lock anywhere: no runtime folder", 0555, Left::nothing, 0, std::nullopt, false, false},
        {"no lock anywhere: runtime folder read-only", 0555, Left::nothing, 0, 0555, false, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = m_root + "data" + std::to_string(index);
        const std::string link = m_root + "link" + std::to_string(index);
        const std::string runtime = m_root + "runtime" + std::to_string(index++);
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(runtime);
        std::filesystem::create_directory_symlink(data, link);
        const std::string left = data + "/mara_vesk.lock";
        if (c.left == Left::file)
            orv::test::write_file(left, "");
        if (c.left == Left::fifo) {
            ASSERT_EQ(::mkfifo(left.c_str(), 0600), 0);
        }
        if (c.left != Left::nothing)
            ::chmod(left.c_str(), c.left_mode);
        ::chmod(data.c_str(), c.data_mode);
        ::chmod(runtime.c_str(), c.runtime_mode.value_or(0777));
        if (c.runtime_mode)
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");

        const int status = orv::test::run_unprivileged_in_child([&] {
            const int failures_before = failures_so_far();
            const auto expect_warning = [](const std::vector<std::string>& boxes) {
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0].rfind("Warning: Cannot create the single-instance lock: ", 0), 0u)
                    << boxes[0];
                EXPECT_NE(boxes[0].find("/mara_vesk.lock: "), std::string::npos) << boxes[0];
                EXPECT_NE(boxes[0].find("nothing keeps a second copy"), std::string::npos) << boxes[0];
            };
            platform::kernel::kernel_test_hooks().named_object_folder = data;
            EXPECT_EQ(run(), 0);
            EXPECT_EQ(m_journal.events, (std::vector<std::string>{"init", "destroyed"}));
            if (c.second_copy_refused)
                EXPECT_TRUE(m_boxes.empty());
            else
                expect_warning(m_boxes);

            m_journal = {};
            m_boxes.clear();
            platform::kernel::kernel_test_hooks().named_object_folder = link;
            EXPECT_EQ(run(), 0);
            EXPECT_EQ(m_journal.made, !c.second_copy_refused);
            if (c.second_copy_refused)
                EXPECT_EQ(m_boxes, std::vector<std::string>{"Exception: Application already running"});
            else
                expect_warning(m_boxes);
            return failures_so_far() > failures_before ? 1 : 0;
        });
        ::chmod(data.c_str(), 0755);
        ::chmod(runtime.c_str(), 0755);
        EXPECT_EQ(status, 0);

        // The fallback lock is the user's alone, under a name that does not spell out the path.
        std::vector<std::filesystem::path> runtime_locks;
        for (const auto& entry : std::filesystem::directory_iterator(runtime))
            runtime_locks.push_back(entry.path());
        EXPECT_EQ(runtime_locks.size(), c.locked_in_runtime_folder ? 1u : 0u);
        if (c.locked_in_runtime_folder && runtime_locks.size() == 1) {
            const std::string name = runtime_locks[0].filename().string();
            EXPECT_EQ(name.rfind("mara_vesk-", 0), 0u) << name;
            EXPECT_EQ(name.find("data"), std::string::npos) << name;
            struct stat file {};
            EXPECT_EQ(::stat(runtime_locks[0].c_str(), &file), 0);
            EXPECT_EQ(file.st_mode & 07777, 0600u);
        }
    }
}

TEST_F(RunApplicationTest, ScreensUnder768HighGetThe800x600Window) {
    struct Case {
        int32_t screen_height;
        int32_t width;
        int32_t height;
    };
    for (const Case& c : {Case{600, 800, 600}, Case{767, 800, 600}, Case{768, 1024, 768}, Case{1200, 1024, 768}}) {
        SCOPED_TRACE(c.screen_height);
        // Each run takes the lock afresh: a lock folder per run.
        const std::string locks = m_root + "locks" + std::to_string(c.screen_height);
        std::filesystem::create_directories(locks);
        platform::kernel::kernel_test_hooks().named_object_folder = locks;
        platform::window::placement_test_hooks().screen_size = platform::window::ScreenSize{1600, c.screen_height};
        ASSERT_EQ(run(), 0);
        EXPECT_EQ(m_journal.settings.width, c.width);
        EXPECT_EQ(m_journal.settings.height, c.height);
    }
}

TEST_F(RunApplicationTest, CheatMarkerCountsOnlyBesideTheProgram) {
    // In the working folder, not beside the program: no cheats.
    const std::string work = m_root + "work/";
    std::filesystem::create_directories(work);
    orv::test::write_file(work + "cheats.marker", "");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(work);
    ASSERT_EQ(run(), 0);
    std::filesystem::current_path(previous);
    EXPECT_FALSE(orv::application::cheat_mode);

    // Beside the program, even empty: cheats.
    orv::test::write_file(m_parameters.program_folder + "cheats.marker", "");
    platform::kernel::kernel_test_hooks().named_object_folder = work;
    ASSERT_EQ(run(), 0);
    EXPECT_TRUE(orv::application::cheat_mode);
}

}  // namespace
