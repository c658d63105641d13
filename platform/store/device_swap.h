// Replacing a device's store and files as one step (restore, init --force):
// the new ones are staged beside the old and swapped in by renames, the
// store's rename being the moment of change; a swap cut short is finished
// or undone when the store is next opened.
#pragma once
#include <filesystem>
#include <string>

namespace pocket::store {

// Where a swap's new store and files are staged, in the device folder.
std::filesystem::path StagedStore();
std::filesystem::path StagedFs();
// Removes what an earlier staging left behind and makes the staged folder,
// empty; false with `why`.
bool BeginStaging(std::string& why);
// Throws the staging away.
void AbandonStaging();

// True when `tree` and all below it can be removed (no immutable or
// append-only entry, each folder writable); else false, `why` naming one.
bool CanRemoveTree(const std::filesystem::path& tree, std::string& why);

// Puts the staged store and files in place of the device's own, closing
// this process's connection; the old ones are removed. False with `why`
// and the device unchanged (the staging thrown away) when it cannot.
bool SwapInStaged(std::string& why);

// Finishes or undoes a swap that was cut short; called before the store opens.
void FinishInterruptedSwap();

}  // namespace pocket::store
