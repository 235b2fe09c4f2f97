#include <session/Session.h>
