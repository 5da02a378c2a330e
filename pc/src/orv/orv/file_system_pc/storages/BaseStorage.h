#pragma once
#include <functional>
#include <istream>
#include <memory>
#include <ostream>

namespace orv::file_system_pc::storages {

// Base of one entry record of a storage.
class BaseStorageFileData {
public:
    virtual ~BaseStorageFileData();
};

// A container of files (an archive) whose entries can be walked and opened one by one.
// Loaded once at start-up on the main thread, then only read, so it needs no lock.
class BaseStorage {
public:
    BaseStorage() = default;
    BaseStorage(const BaseStorage&) = delete;
    BaseStorage& operator=(const BaseStorage&) = delete;
    virtual ~BaseStorage();

    // Calls `visit` once per entry, in list order; the pointers live as long as the storage.
    virtual void for_each_entry(const std::function<void(BaseStorageFileData*)>& visit) = 0;
    virtual std::shared_ptr<std::istream> open_entry_input(BaseStorageFileData* entry) = 0;
    virtual std::shared_ptr<std::ostream> open_entry_output(BaseStorageFileData* entry) = 0;
};

}  // namespace orv::file_system_pc::storages
