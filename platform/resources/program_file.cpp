/*
 * Finds the resource section of a 64-bit ELF file from its section headers. It reads the ELF
 * header, then the section header table, then the section-name string table, and returns the bytes
 * of the first section with the wanted name. Any failed read, bad header or missing section gives
 * an empty vector.
 */
#include "resources/program_file.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <string>

namespace pocket::resources {
namespace {

constexpr char kSection[] = "pocket_resources";

template <typename T>
bool ReadAt(std::ifstream& in, uint64_t offset, T* out, size_t count = 1) {
  // Reads `count` raw objects at an absolute offset; a short read leaves the stream failed and
  // gives false.
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(sizeof(T) * count));
  return static_cast<bool>(in);
}

}  // namespace

std::vector<uint8_t> ReadFileResources(const std::filesystem::path& host) {
  std::ifstream in(host, std::ios::binary);
  Elf64_Ehdr header{};
  if (!in || !ReadAt(in, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) ||
      header.e_shstrndx >= header.e_shnum)
    return {};
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!ReadAt(in, header.e_shoff, sections.data(), sections.size())) return {};
  const Elf64_Shdr& names = sections[header.e_shstrndx];
  std::string nameTable(names.sh_size, '\0');
  if (!ReadAt(in, names.sh_offset, nameTable.data(), nameTable.size())) return {};
  for (const Elf64_Shdr& section : sections) {
    // Name offsets outside the string table are skipped, and SHT_NOBITS sections are skipped
    // because they have no bytes in the file.
    if (section.sh_name >= nameTable.size() || std::strcmp(nameTable.c_str() + section.sh_name, kSection) != 0 ||
        section.sh_type == SHT_NOBITS)
      continue;
    std::vector<uint8_t> bytes(section.sh_size);
    if (!ReadAt(in, section.sh_offset, bytes.data(), bytes.size())) return {};
    return bytes;
  }
  return {};
}

}  // namespace pocket::resources
