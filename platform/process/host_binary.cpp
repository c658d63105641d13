/*
 * Decides whether a host executable is linked against the same platform library this process has
 * loaded. It reads the file's ELF headers and dynamic section with positioned reads instead of
 * loading the file. PlatformLibraryName gets the loaded library's file name from dladdr,
 * NeededLibraries collects the candidate's DT_NEEDED names through a File, and BuiltForDevice
 * compares the two for an exact match. Any failure to open, read or parse gives an empty list, and
 * so false.
 */
#include "host_binary.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace pocket::process {
namespace {

// Holds a read-only descriptor for the object's life. A failed open leaves fd_ negative, and every
// later Read then fails. Copying is deleted so the descriptor is closed only once.
class File {
 public:
  explicit File(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~File() {
    if (fd_ >= 0) ::close(fd_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  bool Read(void* into, size_t size, uint64_t offset) const {
    // Succeeds only when the whole size is read at the offset, so a short read near the end of the
    // file counts as a failure and no half-filled structure is used.
    return fd_ >= 0 && ::pread(fd_, into, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
  }

 private:
  int fd_;
};

// The file name of the platform library loaded in this process.
std::string PlatformLibraryName() {
  Dl_info info{};
  // BuiltForDevice is defined in the platform library, so dladdr on its address yields the path
  // this process loaded that library from.
  if (!dladdr(reinterpret_cast<void*>(&BuiltForDevice), &info) || !info.dli_fname) return {};
  // Only the final name is kept, because a DT_NEEDED entry usually names a library without a
  // folder.
  return std::filesystem::path(info.dli_fname).filename().string();
}

// More than any dynamic section or its names take: a damaged or hostile file
// is not read into memory.
constexpr uint64_t kSectionLimitBytes = uint64_t{1} << 20;

// The DT_NEEDED names of a 64-bit ELF file, from its dynamic section.
std::vector<std::string> NeededLibraries(const File& file) {
  std::vector<std::string> needed;
  Elf64_Ehdr header{};
  // The magic, the 64-bit class and a section header size equal to Elf64_Shdr must all hold before
  // the header array below can be read as Elf64_Shdr values.
  if (!file.Read(&header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
    return needed;
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (sections.empty() || !file.Read(sections.data(), sections.size() * sizeof(Elf64_Shdr), header.e_shoff))
    return needed;
  for (const Elf64_Shdr& section : sections) {
    // sh_link gives the index of the dynamic section's string table; an index past the array skips
    // that section instead of reading out of bounds.
    if (section.sh_type != SHT_DYNAMIC || section.sh_link >= sections.size()) continue;
    const Elf64_Shdr& strings = sections[section.sh_link];
    // One oversized section stops the whole scan and returns only the names found so far.
    if (section.sh_size > kSectionLimitBytes || strings.sh_size > kSectionLimitBytes) return needed;
    std::vector<Elf64_Dyn> entries(section.sh_size / sizeof(Elf64_Dyn));
    std::string names(strings.sh_size, '\0');
    if (!file.Read(entries.data(), entries.size() * sizeof(Elf64_Dyn), section.sh_offset) ||
        !file.Read(names.data(), names.size(), strings.sh_offset))
      return needed;
    // d_val is an offset into the string table and is bounded by its size. c_str ends each name at
    // its first NUL, even when a name runs to the end of the table.
    for (const Elf64_Dyn& entry : entries)
      if (entry.d_tag == DT_NEEDED && entry.d_un.d_val < names.size())
        needed.emplace_back(names.c_str() + entry.d_un.d_val);
  }
  return needed;
}

}  // namespace

bool BuiltForDevice(const std::filesystem::path& executable) {
  const std::string platform = PlatformLibraryName();
  // Without a known platform name the answer is false, so an empty needed entry can never match.
  if (platform.empty()) return false;
  for (const std::string& library : NeededLibraries(File(executable)))
    if (library == platform) return true;
  return false;
}

}  // namespace pocket::process
