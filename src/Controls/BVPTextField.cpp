/*
 * Builds the field over the bound text, with views as its details.
 */
#include "Controls/BVPTextField.h"

#include "Controls/BVPID.h"
#include "Vistra/TextField.h"

Vistra::View BVPTextField::body() const {
    return BVPID(Vistra::TextField(titleKey, text, prompt).details(views), navKey);
}
