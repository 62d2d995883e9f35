// One running copy: a second claim finds the lock taken and hands its document over.
#include "app/SysInstance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace morvel;

namespace {

// A runtime folder of the test's own, so a copy of the program the user runs is not disturbed.
class InstanceTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        char name[] = "/tmp/morvel-instance-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        Instance_Release();
        std::filesystem::remove_all(dir);
        unsetenv("XDG_RUNTIME_DIR");
    }
};

} // namespace

TEST_F(InstanceTest, ASecondStartHandsItsDocumentToTheFirst) {
    ASSERT_EQ(Instance_Claim(nullptr), INSTANCE_FIRST);
    std::string path;
    EXPECT_FALSE(Instance_Take_Path(path)) << "nothing handed over yet";

    // A lock is held per open file, so the same process plays the second start.
    EXPECT_EQ(Instance_Claim(nullptr), INSTANCE_RUNNING);
    EXPECT_EQ(Instance_Claim("/pictures/cat.MVL"), INSTANCE_HANDED);
    EXPECT_EQ(Instance_Claim("dog.bmp"), INSTANCE_HANDED);
    ASSERT_TRUE(Instance_Take_Path(path));
    EXPECT_EQ(path, "/pictures/cat.MVL");
    ASSERT_TRUE(Instance_Take_Path(path));
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(path, std::string(cwd) + "/dog.bmp") << "a relative path is made whole";
    EXPECT_FALSE(Instance_Take_Path(path));
}

TEST_F(InstanceTest, TheLockGoesWithTheCopyThatHeldIt) {
    ASSERT_EQ(Instance_Claim(nullptr), INSTANCE_FIRST);
    Instance_Release();
    EXPECT_FALSE(std::filesystem::exists(dir + "/morvel.sock"));
    EXPECT_EQ(Instance_Claim("/a.bmp"), INSTANCE_FIRST) << "no copy runs any more";
}
