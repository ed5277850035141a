// Everything of the forms layer in one include.
#pragma once

#include "platform/forms/application.h"
#include "platform/forms/classes.h"
#include "platform/forms/controls.h"
#include "platform/forms/design.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/graphics.h"
#include "platform/system/msgbox.h"
