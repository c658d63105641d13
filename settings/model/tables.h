// The two tables' share of LoadSettings and SaveSettings, on the registry
// object those operations hold.
#pragma once
#include <ALTools.h>

// With the Colors key open.
void LoadColorTable(CRegistry& registry);
void SaveColorTable(CRegistry& registry);

// Each row opens its own key on the registry object.
void LoadMiscOptionTable(CRegistry& registry);
void SaveMiscOptionTable(CRegistry& registry);
