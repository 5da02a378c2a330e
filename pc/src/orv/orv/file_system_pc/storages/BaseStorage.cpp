/*
 * Keeps the virtual destructors of both base classes in one translation unit.
 */
#include "orv/file_system_pc/storages/BaseStorage.h"

namespace orv::file_system_pc::storages {

BaseStorageFileData::~BaseStorageFileData() = default;

BaseStorage::~BaseStorage() = default;

}  // namespace orv::file_system_pc::storages
