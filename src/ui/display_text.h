#pragma once

// Display text lives with the rich-text documents, which the fuzzer builds without the windows.
#include "ui/rich_text/display_text.h"
