/*
 * A firing flag, held by a scoped guard, makes nested Fire calls return at once.
 */
#include "core/NotifyEventList.h"

void TNotifyEventList::Fire(platform::TObject* Sender) {
    if (firing_) return;
    TFiringGuard guard(firing_);
    if (!notify_.CallAll(Sender) || !plain_.CallAll()) guard.OwnerDestroyed();
}
