#include <ALTools.h>
