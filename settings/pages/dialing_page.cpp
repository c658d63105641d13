// The Dialing page: the numbers put in front of a dialed number. Each field
// accepts longer text; only what fits the setting is kept.
#include <windows.h>

#include "binding.h"
#include "resource.h"
#include "settings.h"

static const CONTROL_BINDING Controls[] = {
    TextField(IDC_DIALING_AREA_CODE, Settings.CV_AreaCode),
    TextField(IDC_DIALING_COUNTRY_CODE, Settings.CV_CountryCode),
    TextField(IDC_DIALING_INTERNATIONAL, Settings.CV_DialInternational),
    TextField(IDC_DIALING_LONG_DISTANCE, Settings.CV_LongDistance),
    TextField(IDC_DIALING_PREFIX, Settings.CV_Prefix),
    CheckBox(IDC_DIALING_FORCE_AREA_CODE, &Settings.CV_DialAreaCode),
    CheckBox(IDC_DIALING_ALLOW, &Settings.CV_Dial),
};

const PAGE_BINDING DialingPage = {Controls, NULL, NULL, {}, {}};
