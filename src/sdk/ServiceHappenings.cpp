// The stand-ins' stream of happenings.
#include "sdk/ServiceHappenings.h"

#include "engine/scene/NoticeList.h"

namespace sdk {

namespace {
engine::NoticeList<const Happening&>& Listeners() {
    thread_local engine::NoticeList<const Happening&> listeners;
    return listeners;
}
}  // namespace

std::string Happening::Field(const std::string& name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return "";
}

void ServiceHappenings::Report(Happening happening) { Listeners().Notify(happening); }
int ServiceHappenings::AddListener(Listener listener) { return Listeners().Add(std::move(listener)); }
void ServiceHappenings::RemoveListener(int id) { Listeners().Remove(id); }
bool ServiceHappenings::Heard() { return !Listeners().Empty(); }

}  // namespace sdk
