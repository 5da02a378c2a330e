#include "RunApplication.h"

#include "orv/application/BaseApplication.h"

#include "platform/kernel/Kernel.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowPlacement.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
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
        platform::window::placement_test_hooks().screen_size = platform::window::ScreenSize{1920, 1080};
        platform::window::set_message_box_hook(
            [this](const std::string& caption, const std::string& text) { m_boxes.push_back(caption + ": " + text); });
        orv::application::cheat_mode = false;
    }
    void TearDown() override {
        platform::window::set_message_box_hook({});
        platform::window::placement_test_hooks().screen_size.reset();
        platform::kernel::kernel_test_hooks().named_object_folder.reset();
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

TEST_F(RunApplicationTest, LockFileThatCannotBeCreatedIsAnErrorNotAnotherInstance) {
    platform::kernel::kernel_test_hooks().named_object_folder = m_root + "no/such/folder";
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].rfind("Exception: Cannot create the single-instance lock: ", 0), 0u) << m_boxes[0];
    EXPECT_NE(m_boxes[0].find("no/such/folder/mara_vesk.lock"), std::string::npos) << m_boxes[0];
    EXPECT_FALSE(m_journal.made);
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
