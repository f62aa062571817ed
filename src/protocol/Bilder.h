#pragma once
// Our own button pictures of the protocol page and the viewer, drawn at run time.

#include <QIcon>

QIcon LupenBild();   // search
QIcon DruckerBild(); // print
QIcon BriefBild();   // mail
QIcon AnsichtBild(); // show in the viewer window
