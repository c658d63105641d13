// The Fonts page: the views' font families and sizes. The view sizes are
// stored as an offset from 11; the preview size as shown.
#include <windows.h>

#include "binding.h"
#include "resource.h"
#include "settings.h"

#define VIEW_SIZE_OFFSET 11

static const CONTROL_BINDING Controls[] = {
    FontList(IDC_FONTS_CALENDAR, Settings.CAV_Font),
    FontList(IDC_FONTS_TASKS, Settings.TV_Font),
    FontList(IDC_FONTS_CONTACTS, Settings.CV_Font),
    SizeField(IDC_FONTS_WV_SIZE, IDC_FONTS_WV_SPIN, &Settings.CAV_WVFontSize, VIEW_SIZE_OFFSET),
    SizeField(IDC_FONTS_AV_SIZE, IDC_FONTS_AV_SPIN, &Settings.CAV_AVFontSize, VIEW_SIZE_OFFSET),
    SizeField(IDC_FONTS_MV_SIZE, IDC_FONTS_MV_SPIN, &Settings.CAV_MVFontSize, VIEW_SIZE_OFFSET),
    SizeField(IDC_FONTS_WVDAY1_SIZE, IDC_FONTS_WVDAY1_SPIN, &Settings.CAV_WVDay1FontSize, VIEW_SIZE_OFFSET),
    SizeField(IDC_FONTS_TV_SIZE, IDC_FONTS_TV_SPIN, &Settings.TV_FontSize, VIEW_SIZE_OFFSET),
    SizeField(IDC_FONTS_CV_SIZE, IDC_FONTS_CV_SPIN, &Settings.CV_FontSize, VIEW_SIZE_OFFSET),
    SizeField(IDC_FONTS_PREVIEW_SIZE, IDC_FONTS_PREVIEW_SPIN, &Settings.m_DetailSize, 0),
    CheckBox(IDC_FONTS_CLEARTYPE, &Settings.ClearType),
};

const PAGE_BINDING FontsPage = {Controls, NULL, NULL, {}, {}};
