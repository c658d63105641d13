// The Notes page: zoom, the modes notes open in, and the alarm-note volume.
#include <windows.h>

#include "binding.h"
#include "resource.h"
#include "settings.h"

// Any other zoom shows as 100.
static const DWORD Zooms[] = {75, 100, 150, 200, 300};
static const VALUE_MAP ZoomMap = {Zooms, 1};

static const CONTROL_BINDING Controls[] = {
    MappedList(IDC_NOTES_ZOOM, &Settings.N_ZoomLevel, &ZoomMap),
    RadioPair(IDC_NOTES_NEW_DRAWING, IDC_NOTES_NEW_WRITING, &Settings.N_NewNoteMode, 1),
    RadioPair(IDC_NOTES_VIEW_DRAWING, IDC_NOTES_VIEW_WRITING, &Settings.N_ViewNoteMode, 1),
    CheckBox(IDC_NOTES_ALARM_USES_NEW_MODE, &Settings.N_AlarmNoteUsesNewNoteMode),
    Slider(IDC_NOTES_VOLUME, &Settings.AlarmNoteVolume),
};

const PAGE_BINDING NotesPage = {Controls, NULL, NULL, {}, {}};
