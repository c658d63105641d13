// A device's first start: the steps that give a new device its folders,
// registry values, alarm sound, system databases and programs, each run once
// per device and remembered in the store. The program entry and `pocket` run
// it before anything else; opening the store runs nothing.
#pragma once

namespace pocket::device {

// Runs the steps not yet done on this device, in the order of the table in
// first_start.cpp; false when the store cannot be opened.
bool FirstStart();

}  // namespace pocket::device
