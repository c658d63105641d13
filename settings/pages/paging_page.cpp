// The Paging page: how the joypad pages each view; the setting is the
// position in "Scroll by Line", "Scroll by Page", "Scroll by Selection".
#include <windows.h>

#include "binding.h"
#include "resource.h"
#include "settings.h"

static const CONTROL_BINDING Controls[] = {
    PositionList(IDC_PAGING_AGENDA, &Settings.Agenda_Paging), PositionList(IDC_PAGING_DAY, &Settings.Day_Paging),
    PositionList(IDC_PAGING_WEEK, &Settings.WV_Paging),       PositionList(IDC_PAGING_NOTES, &Settings.NV_Paging),
    PositionList(IDC_PAGING_TASKS, &Settings.TV_Paging),      PositionList(IDC_PAGING_CONTACTS, &Settings.CV_Paging),
};

const PAGE_BINDING PagingPage = {Controls, NULL, NULL, {}, {}};
