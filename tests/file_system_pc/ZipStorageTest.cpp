/*
 * Checks how ZipStorage finds the entries of one archive. It has three sources: an index file
 * beside the archive, the central directory at the archive's end, and a scan from record to record
 * when no end record is found in its place. load() prefers the index and falls back to the archive
 * when the index is damaged; load_zip_cache() and read_zip_directory() run one route alone.
 * ZipWriter supplies the archives and the expected offsets and sizes, and many tests then change
 * single bytes or cut the end off to reach one particular failure.
 */
#include "orv/file_system_pc/PCFileSystem.h"
#include "orv/file_system_pc/zip/ZipException.h"
#include "orv/file_system_pc/zip/ZipStorage.h"

#include "support/ArchiveTestSupport.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "ZipTestSupport.h"
#include "demo_data/ZipWriter.h"

namespace orv::file_system_pc::zip {
namespace {

using demo_data::ZipEntry;
using demo_data::ZipWriter;
using test::wide;

// The reader leaves out records of size 0, such as folders and empty files, so the writer's
// locations must lose them too before the two lists can be compared.
std::vector<ZipStorageFileData> non_empty(const std::vector<ZipStorageFileData>& records) {
    std::vector<ZipStorageFileData> kept;
    for (const auto& record : records)
        if (record.size != 0)
            kept.push_back(record);
    return kept;
}

struct StoredArchive {
    std::string path;
    std::shared_ptr<ZipStorage> storage;
};

// Writes the file and constructs the storage but does not load it. A test can therefore still put
// an index at path + ".cache" before it calls load().
StoredArchive store(const std::string& bytes, const std::string& name = "a.bzs") {
    const std::string path = test::temp_folder() + name;
    test::write_file(path, bytes);
    return {path, std::make_shared<ZipStorage>(std::make_shared<PCFileSystem>(), wide(path))};
}

// Method 8 is deflate in the zip format. The data need not be a valid deflate stream, because
// these tests depend on the method number and the stored bytes only.
ZipEntry deflated_entry() {
    ZipEntry entry("deflated", "not really deflate data");
    entry.method = 8;
    return entry;
}

// Five entries, of which three have data: "a.png", "extra.bin" and "b". The folder and the empty
// file are there to be left out.
ZipWriter sample_archive() {
    ZipWriter writer;
    writer.add_file("en/textures/a.png", test::pattern_bytes(1000));
    writer.add_folder("en/sounds");
    writer.add_file("empty.txt", "");
    ZipEntry extra("extra.bin", "x");
    // An extra field is a two-byte id, a two-byte length and the data, here 2 + 2 + 2 = 6 bytes.
    // The length is passed explicitly because the text contains a NUL. The field moves the data of
    // "extra.bin" from 30 + 9 = 39 to 45 bytes after the start of its header, so a reader that
    // ignores it gets the offset wrong.
    extra.local_extra = std::string("\x99\x99\x02\x00hi", 6);
    writer.add_entry(extra);
    writer.add_file("b", "bee");
    return writer;
}

TEST(ZipStorageTest, CentralDirectoryAndScanGiveTheSameEntriesWithoutEmptyOnes) {
    ZipWriter writer = sample_archive();
    const auto expected = non_empty(writer.locations());
    ASSERT_EQ(expected.size(), 3u);

    auto directory = store(writer.bytes());
    directory.storage->load();
    EXPECT_EQ(directory.storage->files(), expected);

    // An end record without a comment is exactly the last 22 bytes of the file. The comment adds
    // bytes after the entries and moves none of them, so the expected list stays valid.
    writer.set_comment("a comment moves the end record, so the reader scans");
    auto scanned = store(writer.bytes(), "b.bzs");
    scanned.storage->load();
    EXPECT_EQ(scanned.storage->files(), expected);

    // The function takes a pointer to a non-const record while files() is read-only here, hence
    // the cast.
    const auto stream =
        scanned.storage->open_entry_input(const_cast<ZipStorageFileData*>(&scanned.storage->files()[0]));
    ASSERT_TRUE(stream);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), test::pattern_bytes(1000));
}

TEST(ZipStorageTest, MalformedArchivesThrowTheirTexts) {
    // Each archive is built by a lambda that is called at once, so the result can be const. Those
    // with a comment are read by the scan, the one without through the central directory.
    const std::string deflated_scan = [] {
        ZipWriter writer;
        writer.add_entry(deflated_entry());
        writer.set_comment("c");
        return writer.bytes();
    }();
    const std::string bad_local_offset = [] {
        ZipWriter writer;
        writer.add_file("a", "aaa");
        std::string bytes = writer.bytes();
        // The directory still points to offset 0, where the reader now finds "X" instead of the
        // signature it expects.
        bytes[0] = 'X';  // the local header's signature
        return bytes;
    }();
    const std::string unknown_signature = [] {
        ZipWriter writer;
        writer.add_file("a", "aaa");
        writer.set_comment("c");
        std::string bytes = writer.bytes();
        // The scan gets through entry "a" and meets this byte where the next record has to begin.
        bytes[writer.central_directory_position()] = 'X';
        return bytes;
    }();
    const std::string nameless = [] {
        ZipWriter writer;
        writer.add_file("", "aaa");
        writer.set_comment("c");
        return writer.bytes();
    }();
    // A local header of an empty entry named "a", then no record.
    std::string noise_after_entry = std::string("PK\x03\x04", 4) + std::string(26, '\0') + "a0123456789abcdefghijklm";
    // The name's length stands at offset 26 of a local header, 4 bytes of signature plus 22. The
    // sizes stay 0, so the next record is looked for at 30 + 1 = 31, where the digits begin.
    noise_after_entry[4 + 22] = 1;  // the name's length
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"deflated entry met by the scan", deflated_scan, "Zip: Compress method unsuported!"},
        {"local header offset off its signature", bad_local_offset,
         "read_central_directory_file_header_real error!!!"},
        {"unknown record during the scan", unknown_signature, "Zip: Signature not supported!"},
        {"name length 0 during the scan", nameless, "Zip: File name not found!"},
        {"noise after an empty first entry", noise_after_entry, "Zip: Signature not supported!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto archive = store(c.bytes);
        try {
            archive.storage->load();
            ADD_FAILURE() << "no ZipException";
        } catch (const ZipException& e) {
            // The text is compared letter for letter, spelling included, so changing a message in
            // the reader breaks this test.
            EXPECT_EQ(e.format().template_text, c.message);
            EXPECT_EQ(e.format().count, 0);
        }
    }
    // Noise that starts with no entry and ends with no end record is a stray file, not an archive.
    auto noise = store("0123456789abcdefghijklm");
    // The 23 bytes are one more than an end record needs, so the file is not passed over for its
    // length alone; its content has to be judged.
    noise.storage->load();
    EXPECT_TRUE(noise.storage->files().empty());
    EXPECT_FALSE(noise.storage->is_archive());
}

TEST(ZipStorageTest, EntriesReachingPastTheArchiveAreRejected) {
    ZipWriter writer;
    writer.add_file("a", "aaaa");
    writer.add_file("b", test::pattern_bytes(100));
    std::string bytes = writer.bytes();
    // Index 1 is the second entry. The uncompressed size is a four-byte number at offset 22 of the
    // local header, lowest byte first, so the byte at + 3 is the highest.
    const std::size_t size_field = writer.local_header_position(1) + 22;  // b's uncompressed size
    // Raises the size from 100 to 0x7F000064, which is 2130706532 and far more than the archive
    // holds.
    bytes[size_field + 3] = '\x7F';

    auto through_directory = store(bytes);
    // Only the local header was changed and the directory still says 100, so the entry is rejected
    // for the size in its local header.
    EXPECT_THROW(through_directory.storage->load(), ZipException);

    // The header takes 30 bytes and the name 1, so 60 - 31 = 29 bytes of data remain, while the
    // size field still holds the enlarged value.
    auto cut = store(bytes.substr(0, writer.local_header_position(1) + 60), "b.bzs");  // no end record: scan
    EXPECT_THROW(cut.storage->load(), ZipException);
}

TEST(ZipStorageTest, ShortOrCutArchivesEndTheReadingCleanly) {
    ZipWriter writer;
    writer.add_file("a", "aaaa");
    writer.add_file("b", "bbbb");
    const std::string bytes = writer.bytes();
    // A file that breaks off is read as far as it goes. 21 bytes are too few for an end record
    // (22) or a local header (30), so they give no entry. A cut 10 bytes into the second header
    // keeps the first entry, and a cut inside the directory keeps both, as the scan has passed
    // them by then.
    const struct {
        const char* what;
        std::string bytes;
        std::size_t entries;
    } cases[] = {
        {"empty file", "", 0},
        {"ten bytes of noise", "0123456789", 0},
        {"21 bytes opening like a local header", std::string("PK\x03\x04", 4) + std::string(17, 'x'), 0},
        {"cut inside the second local header", bytes.substr(0, writer.local_header_position(1) + 10), 1},
        {"cut inside the central directory", bytes.substr(0, writer.central_directory_position() + 20), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto archive = store(c.bytes);
        ASSERT_NO_THROW(archive.storage->load());
        EXPECT_EQ(archive.storage->files().size(), c.entries);
    }
    ZipStorage missing(std::make_shared<PCFileSystem>(), wide(test::temp_folder() + "missing.bzs"));
    // A file that cannot be opened gives no entries and no exception, the same result as an empty
    // one.
    missing.load();
    EXPECT_TRUE(missing.files().empty());
}

TEST(ZipStorageTest, CentralDirectoryTakesDeflatedBytesAsTheyAreAndSkipsDescriptorEntries) {
    ZipWriter writer;
    writer.add_entry(deflated_entry());
    // Its sizes are written after the data, and the reader leaves the entry out, so one of two
    // remains.
    ZipEntry streamed("streamed", "sizes after the data");
    streamed.data_descriptor = true;
    writer.add_entry(streamed);
    auto archive = store(writer.bytes());
    archive.storage->load();
    ASSERT_EQ(archive.storage->files().size(), 1u);
    // The scan throws on this same deflated entry, but the directory route records its offset and
    // size without refusing the method.
    EXPECT_EQ(archive.storage->files()[0], writer.locations()[0]);
}

TEST(ZipStorageTest, TheIndexWinsOverTheArchive) {
    ZipWriter writer = sample_archive();
    auto archive = store(writer.bytes());
    // Disagrees with the archive on purpose: only the index is read.
    const std::vector<ZipStorageFileData> index{{L"Only/Index.bin", 5, 3}};
    test::write_file(archive.path + ".cache", demo_data::zip_index_xml(index));
    archive.storage->load();
    EXPECT_EQ(archive.storage->files(), index);

    // What the demo data writes: the same entries the reader would find itself, names with bytes
    // above 127 included.
    writer.add_file("caf\xE9.txt", "x");
    const std::string folder = test::temp_folder();
    // Writes the archive and its ".cache" file in one go, so both describe the same entries.
    ASSERT_TRUE(writer.write_with_index(folder + "w.bzs"));
    ZipStorage indexed(std::make_shared<PCFileSystem>(), wide(folder + "w.bzs"));
    // Calls the index route alone. Through load() a refused index would be replaced by the
    // archive's own entries, and the comparison would pass without testing the index.
    ASSERT_TRUE(indexed.load_zip_cache());
    EXPECT_EQ(indexed.files(), non_empty(writer.locations()));
    ZipStorage read_itself(std::make_shared<PCFileSystem>(), wide(folder + "w.bzs"));
    read_itself.read_zip_directory();
    EXPECT_EQ(indexed.files(), read_itself.files());
    // The second element path, right below the document's root, pins the element name that the
    // index is stored under.
    EXPECT_EQ(test::xml_element_paths(test::read_file(folder + "w.bzs.cache"))[1],
              "boost_serialization/m_files");
}

TEST(ZipStorageTest, AnIndexWrittenByLibraryVersion5Loads) {
    // The archive is only 64 bytes of pattern, so the entries expected below have to come from the
    // index. The second one ends at 30 + 34 = 64, exactly the archive's end, which is still
    // allowed.
    auto archive = store(test::pattern_bytes(64));
    test::write_file(
        archive.path + ".cache",
        test::xml_v5_document("<m_files class_id=\"0\" tracking_level=\"0\" "
                              "version=\"0\"><count>2</count><item_version>0</item_version>"
                              "<item class_id=\"1\" tracking_level=\"0\" version=\"0\"><name>en/a.png"
                              "</name><offset>10</offset><size>20</size></item><item><name>b</name>"
                              "<offset>30</offset><size>34</size></item></m_files>"));
    archive.storage->load();
    EXPECT_EQ(archive.storage->files(),
              (std::vector<ZipStorageFileData>{{L"en/a.png", 10, 20}, {L"b", 30, 34}}));
}

TEST(ZipStorageTest, ADamagedIndexIsPassedOverForTheArchiveItself) {
    ZipWriter writer = sample_archive();
    const std::vector<ZipStorageFileData> entries = non_empty(writer.locations());
    // One index cannot be parsed. The other is well formed, but its entry starts at 1073741824,
    // far past the end of the archive.
    const std::string damaged_indexes[] = {
        "<?xml nonsense",
        demo_data::zip_index_xml({{L"past/the/end", 1u << 30, 5}}),
    };
    for (const std::string& index : damaged_indexes) {
        SCOPED_TRACE(index.substr(0, 20));
        auto archive = store(writer.bytes());
        test::write_file(archive.path + ".cache", index);
        // Must not throw: the failure of the index stays inside load(), which then reads the
        // archive itself.
        archive.storage->load();
        EXPECT_EQ(archive.storage->files(), entries);
    }
}

// Most checks here call load_zip_cache() directly, since load() would hide the exception by
// turning to the archive.
TEST(ZipStorageTest, DamagedIndexesFailWithoutAbsurdAllocation) {
    auto archive = store(test::pattern_bytes(64));
    const std::string huge_count = test::xml_v5_document(
        "<m_files class_id=\"0\" tracking_level=\"0\" version=\"0\"><count>4000000000</count>"
        "<item_version>0</item_version><item class_id=\"1\" tracking_level=\"0\" "
        "version=\"0\"><name>a</name><offset>0"
        "</offset><size>1</size></item></m_files>");
    test::write_file(archive.path + ".cache", huge_count);
    // The library's archive error at the missing second item; reserving the count first would
    // ask for about 190 GB (which the address sanitizer reports as a fault).
    EXPECT_THROW(archive.storage->load_zip_cache(), std::exception);

    auto past_end = store(test::pattern_bytes(64), "b.bzs");
    // Ends at 60 + 5 = 65, one byte past the 64 of the archive, the smallest excess that has to be
    // refused.
    test::write_file(past_end.path + ".cache", demo_data::zip_index_xml({{L"a", 60, 5}}));
    EXPECT_THROW(past_end.storage->load_zip_cache(), ZipException);

    // Each of these once ended the process inside the serialization library.
    const std::string item = "<item class_id=\"1\" tracking_level=\"0\" version=\"0\"><name>a";
    // Stops right after the first letter of the name, so that the cases below can each add their
    // own ending.
    const std::string head =
        "<m_files class_id=\"0\" tracking_level=\"0\" version=\"0\"><count>1</count>"
        "<item_version>0</item_version>" +
        item;
    const std::string long_closing_tag = test::xml_v5_document(
        head + "</name_far_longer_than_the_expected_name><offset>0</offset><size>1</size></item></m_files>");
    std::string damaged_trailer =
        test::xml_v5_document(head + "</name><offset>0</offset><size>1</size></item></m_files>");
    // Swaps "</boo" for five other characters, so the length stays the same. Searching from the
    // end finds the closing tag of the root; the entry before it is complete, and the error can
    // only come from the trailer.
    damaged_trailer.replace(damaged_trailer.rfind("</boost_serialization>"), 5, "<?ab ");
    auto long_tag = store(test::pattern_bytes(64), "d.bzs");
    test::write_file(long_tag.path + ".cache", long_closing_tag);
    // Refused by the name check, which reads no further than the expected name.
    EXPECT_THROW(long_tag.storage->load_zip_cache(), std::exception);
    // A character reference to NUL in a name, and a name that stops inside a UTF-8 sequence.
    for (const char* name : {"a&#0;b", "a\xC3"}) {
        auto odd_name = store(test::pattern_bytes(64), "f.bzs");
        // Drops the "a" at the end of the shared beginning, so that the odd name stands there
        // whole.
        const std::string document =
            test::xml_v5_document(head.substr(0, head.size() - 1) + name +
                                  "</name><offset>0</offset><size>1</size></item></m_files>");
        test::write_file(odd_name.path + ".cache", document);
        odd_name.storage->load();
        // Unlike the other cases these names are accepted: load() does not throw and the index
        // yields its one entry.
        EXPECT_EQ(odd_name.storage->files().size(), 1u);
    }
    auto trailer = store(test::pattern_bytes(64), "e.bzs");
    test::write_file(trailer.path + ".cache", damaged_trailer);
    EXPECT_THROW(trailer.storage->load_zip_cache(), std::exception);

    auto garbage = store(test::pattern_bytes(64), "c.bzs");
    test::write_file(garbage.path + ".cache", "<?xml nonsense");
    // The same text is passed over quietly when it is met through load(); called directly, the
    // failure reaches the caller.
    EXPECT_THROW(garbage.storage->load_zip_cache(), std::exception);
}

// Lets a second program judge the writer, so a mistake shared by ZipWriter and ZipStorage cannot
// go unnoticed. The test needs unzip installed.
TEST(ZipStorageTest, InfoZipAcceptsWhatTheWriterWrites) {
    const std::string folder = test::temp_folder();
    ZipWriter writer = sample_archive();
    writer.add_file("big.bin", test::pattern_bytes(300000));
    ASSERT_TRUE(writer.write(folder + "plain.bzs"));
    // Set after the first file is written, so the two archives hold the same entries and differ
    // only in the end record's comment.
    writer.set_comment("with a comment");
    ASSERT_TRUE(writer.write(folder + "commented.bzs"));
    for (const char* name : {"plain.bzs", "commented.bzs"}) {
        SCOPED_TRACE(name);
        // Option -t reads the entries and compares their checksums, and the exit status is 0 only
        // if nothing was wrong. The output is thrown away, so the trace with the file name is what
        // identifies a failure.
        const std::string command = "unzip -tq '" + folder + name + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
}

}  // namespace
}  // namespace orv::file_system_pc::zip
