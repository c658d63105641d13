// The Tasks page: the task list's switches.
#include <windows.h>

#include "binding.h"
#include "resource.h"
#include "settings.h"

// Each row ties one check box to one setting; InitPageControls puts each value into its box and
// ReadPageControls reads it back, row by row in this order.
static const CONTROL_BINDING Controls[] = {
    CheckBox(IDC_TASKS_CHECKBOX, &Settings.TV_ShowCheckbox),
    CheckBox(IDC_TASKS_ROW_LINES, &Settings.TV_RowLines),
    CheckBox(IDC_TASKS_BOLD, &Settings.UseBold),
    CheckBox(IDC_TASKS_CAT_ICONS, &Settings.TV_ShowCatIcons),
    CheckBox(IDC_TASKS_NUMBER_PRIORITIES, &Settings.bPrioritizeNumbers),
    CheckBox(IDC_TASKS_DASHED_LINES, &Settings.bShowDashedLines),
};

// No init or read hook and no commands or notifications: these rows alone carry the page.
const PAGE_BINDING TasksPage = {Controls, NULL, NULL, {}, {}};
