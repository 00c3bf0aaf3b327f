// Tests for resolving the data locations against a fake system: the marker beside the program, the user's folders,
// and folders that cannot be created or named.
#include "core/DataLocations.h"

#include <set>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvane {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path("apps") / "Norvane";
const fs::path kDocuments = fs::path("home") / "Documents";
const fs::path kRoaming = fs::path("home") / "AppData" / "Roaming";

class FakeLocationServices final : public LocationServices {
  public:
    std::set<fs::path> Files;
    fs::path Documents = kDocuments;
    fs::path Roaming = kRoaming;
    std::set<fs::path> Uncreatable;
    std::vector<fs::path> Ensured;

    fs::path ProgramFolder() override { return kProgram; }
    bool FileExists(const fs::path& path) override { return Files.contains(path); }
    fs::path DocumentsFolder() override { return Documents; }
    fs::path RoamingAppDataFolder() override { return Roaming; }
    bool EnsureDirectory(const fs::path& dir) override {
        Ensured.push_back(dir);
        return !Uncreatable.contains(dir);
    }
};

TEST(DataLocationsTest, MarkerKeepsEverythingBesideTheProgram) {
    FakeLocationServices services;
    services.Files.insert(kProgram / "SaveToAppFolder.ini");
    const DataLocations locations = ResolveDataLocations(services);
    EXPECT_EQ(locations.ProgramFolder, kProgram);
    EXPECT_EQ(locations.DataFolder, kProgram);
    EXPECT_EQ(locations.SettingsFolder, kProgram);
    EXPECT_EQ(locations.DataFileName, kProgram / "Norvane.db");
    EXPECT_EQ(locations.SettingsFileName, kProgram / "Settings.ini");
    EXPECT_TRUE(locations.DataFolderExists);
    EXPECT_TRUE(locations.SettingsFolderExists);
    EXPECT_THAT(services.Ensured, ::testing::IsEmpty());
}

TEST(DataLocationsTest, WithoutMarkerTheUserFoldersAreCreated) {
    FakeLocationServices services;
    // A marker anywhere else does not count.
    services.Files.insert(kDocuments / "SaveToAppFolder.ini");
    services.Files.insert(kProgram / "Norvane" / "SaveToAppFolder.ini");
    const DataLocations locations = ResolveDataLocations(services);
    EXPECT_EQ(locations.ProgramFolder, kProgram);
    EXPECT_EQ(locations.DataFolder, kDocuments / "Norvane");
    EXPECT_EQ(locations.SettingsFolder, kRoaming / "Norvane");
    EXPECT_EQ(locations.DataFileName, kDocuments / "Norvane" / "Norvane.db");
    EXPECT_EQ(locations.SettingsFileName, kRoaming / "Norvane" / "Settings.ini");
    EXPECT_TRUE(locations.DataFolderExists);
    EXPECT_TRUE(locations.SettingsFolderExists);
    EXPECT_THAT(services.Ensured, ::testing::UnorderedElementsAre(kDocuments / "Norvane", kRoaming / "Norvane"));
}

// A folder that cannot be created keeps its names, so the load reports the missing file, and is marked so that
// writes into it are skipped.
TEST(DataLocationsTest, UncreatableFolderIsRecordedNotReported) {
    for (const bool dataFails : {true, false}) {
        FakeLocationServices services;
        services.Uncreatable.insert(dataFails ? kDocuments / "Norvane" : kRoaming / "Norvane");
        const DataLocations locations = ResolveDataLocations(services);
        EXPECT_EQ(locations.DataFileName, kDocuments / "Norvane" / "Norvane.db");
        EXPECT_EQ(locations.SettingsFileName, kRoaming / "Norvane" / "Settings.ini");
        EXPECT_EQ(locations.DataFolderExists, !dataFails);
        EXPECT_EQ(locations.SettingsFolderExists, dataFails);
    }
}

// A known folder the system cannot name must not turn into a folder relative to the working directory.
TEST(DataLocationsTest, UnnamedKnownFolderLeavesItsLocationEmpty) {
    FakeLocationServices services;
    services.Documents.clear();
    const DataLocations locations = ResolveDataLocations(services);
    EXPECT_TRUE(locations.DataFolder.empty());
    EXPECT_TRUE(locations.DataFileName.empty());
    EXPECT_FALSE(locations.DataFolderExists);
    EXPECT_EQ(locations.SettingsFileName, kRoaming / "Norvane" / "Settings.ini");
    EXPECT_TRUE(locations.SettingsFolderExists);
    EXPECT_THAT(services.Ensured, ::testing::ElementsAre(kRoaming / "Norvane"));
}

}  // namespace
}  // namespace norvane
