// Reads one archive, or one archive index, from the fuzzer's bytes, then every entry it lists.
// An input that starts with '<' is the index of a 4096-byte archive; any other is the archive.
#include "orv/file_system/BaseFileSystem.h"
#include "orv/file_system_pc/zip/ZipStorage.h"
#include "orv/low_level_logic/Exception.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>

namespace {

using orv::file_system_pc::zip::ZipStorage;
using orv::file_system_pc::zip::ZipStorageFileData;

class MemoryFileSystem : public orv::file_system::BaseFileSystem {
public:
    std::shared_ptr<std::istream> open_input_stream(const std::wstring& path) override {
        const auto found = files.find(path);
        return found == files.end() ? nullptr : std::make_shared<std::istringstream>(found->second);
    }
    bool create_directory(const std::wstring&) override { return false; }
    bool remove_directory(const std::wstring&) override { return false; }
    bool remove_file(const std::wstring&) override { return false; }

    std::map<std::wstring, std::string> files;
};

void read_entries(ZipStorage& storage) {
    storage.for_each_entry([&](orv::file_system_pc::storages::BaseStorageFileData* entry) {
        const auto stream = storage.open_entry_input(entry);
        if (!stream)
            return;
        char buffer[4096];
        while (stream->read(buffer, sizeof buffer) || stream->gcount() > 0) {
        }
        const auto size = static_cast<ZipStorageFileData*>(entry)->size;
        stream->clear();
        stream->seekg(size / 2);
        stream->get();
        stream->seekg(0, std::ios_base::end);
        stream->get();
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    auto file_system = std::make_shared<MemoryFileSystem>();
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (!input.empty() && input[0] == '<') {
        file_system->files[L"a.bzs"] = std::string(4096, 'x');
        file_system->files[L"a.bzs.cache"] = input;
    } else {
        file_system->files[L"a.bzs"] = input;
    }
    ZipStorage storage(file_system, L"a.bzs");
    try {
        storage.load();
    } catch (const orv::Exception&) {
        return 0;  // a malformed archive, reported as it should be
    } catch (const std::exception&) {
        return 0;  // a malformed index: the serialization library's archive error
    }
    read_entries(storage);
    return 0;
}
