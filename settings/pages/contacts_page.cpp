// The Contacts page: the default contact format and the contact list's switches.
#include <windows.h>

#include "binding.h"
#include "resource.h"
#include "settings.h"

// The model holds the format as the list's position; an unknown one shows "By FileAs".
static const DWORD Formats[] = {0, 1, 2, 3};
static const VALUE_MAP FormatMap = {Formats, 1};

static const CONTROL_BINDING Controls[] = {
    MappedList(IDC_CONTACTS_FORMAT, &Settings.CV_DisplayFormat, &FormatMap),
    CheckBox(IDC_CONTACTS_SEARCH_BAR, &Settings.bContactsAlwaysShowSearch),
    CheckBox(IDC_CONTACTS_EURO_ADDRESS, &Settings.bEuropeanStyleCityZip),
    CheckBox(IDC_CONTACTS_ROW_LINES, &Settings.CV_RowLines),
    CheckBox(IDC_CONTACTS_CAT_ICONS, &Settings.CV_ShowCatIcons),
    CheckBox(IDC_CONTACTS_MOVE_EXPANDED, &Settings.bMoveExpandedCompanies),
    CheckBox(IDC_CONTACTS_COMPANY_FORMAT, &Settings.CV_DisplayFormatCompany),
    CheckBox(IDC_CONTACTS_OPEN_ON_COMPARE, &Settings.OpenOnCompare),
};

const PAGE_BINDING ContactsPage = {Controls, NULL, NULL, {}, {}};
