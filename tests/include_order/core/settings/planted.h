// Planted: the field engine reaching up into the channel forms.
#pragma once

#include "channels/channel_table.h"
#include "values/tone.h"
