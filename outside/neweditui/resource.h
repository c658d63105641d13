// Resource and control identifiers of the editor library.
#pragma once

#define IDD_NOTE_EDITOR 200
#define IDC_ALARM_WHEN 201
#define IDC_CLEAR_INK 202
#define IDC_EDITOR_INK 203
