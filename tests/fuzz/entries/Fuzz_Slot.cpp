// The save slot: the input is the slot file. Start-up reads it (the store
// parses it, the save checks each key and loads what passes), then the game
// saves the career it loaded and reads that back.
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "FuzzEntries.h"
#include "FuzzRace.h"
#include "career/SaveData.h"
#include "platform/store/LocalStore.h"

namespace torvane::fuzz {

void Slot(std::string_view input) {
  namespace fs = std::filesystem;
  const fs::path folder = plat::LocalStore::Folder();
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  {
    std::ofstream out(folder / (std::string(SaveData::slotName) + ".json"), std::ios::binary);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  race::NewCareer();
  SaveData::Load();
  SaveData::Save();
  race::NewCareer();
  SaveData::Load();
  fs::remove_all(folder, ec);  // files moved or copied aside
  fs::create_directories(folder, ec);
}

}  // namespace torvane::fuzz
