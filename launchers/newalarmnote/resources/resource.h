// Resource identifiers of the new-alarm-note tool.
#pragma once

#define IDI_ALNEWALARMNOTE 101
