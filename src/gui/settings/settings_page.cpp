#include "gui/settings/settings_page.h"
