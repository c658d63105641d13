// What the programs use of the support library.
#pragma once
#include <altools/cedb.h>
#include <altools/cestring.h>
#include <altools/colour.h>
#include <altools/datetime.h>
#include <altools/failure.h>
#include <altools/ink.h>
#include <altools/inkctrl.h>
#include <altools/menubar.h>
#include <altools/msgwnd.h>
#include <altools/registry.h>
