#include "app/CommonApplication.h"

#include "engine/net/X509ChainBuilder.h"

#include <algorithm>
#include <chrono>

namespace Corvane::Common {

CommonApplication::CommonApplication(Engine::World& world) : _world(&world)
{
    // Added beside any callback installed before, never in its place; it is never removed.
    Engine::CertificateValidation::Add(&CommonApplication::RemoteCertificateValidationCallback);
}

std::vector<CommonApplication::Entry>::iterator CommonApplication::Find(std::type_index type)
{
    return std::find_if(_contextMap.begin(), _contextMap.end(),
        [type](const Entry& entry) { return entry.first == type; });
}

std::vector<CommonApplication::Entry>::const_iterator CommonApplication::Find(std::type_index type) const
{
    return std::find_if(_contextMap.begin(), _contextMap.end(),
        [type](const Entry& entry) { return entry.first == type; });
}

void CommonApplication::TickUpdate()
{
    // A context may add or dispose contexts while it ticks; iterate over what was there when we began.
    // The copy lives in storage kept for it; a tick within a tick (there is none) would take its own.
    std::vector<Entry> contexts = std::move(_ticking);
    contexts.assign(_contextMap.begin(), _contextMap.end());
    for (const Entry& entry : contexts) {
        if (auto* updating = dynamic_cast<IUpdateContext*>(entry.second.get())) {
            updating->TickUpdate();
        }
    }
    contexts.clear();
    _ticking = std::move(contexts);
}

void CommonApplication::Dispose()
{
    const std::vector<Entry> contexts = _contextMap;
    for (const Entry& entry : contexts) {
        entry.second->Dispose();
    }
    _contextMap.clear();
}

bool CommonApplication::RemoteCertificateValidationCallback(const Engine::CertificateValidationSender& /*sender*/,
    const Engine::X509Certificate& certificate, const Engine::X509Chain& chain, Engine::SslPolicyErrors sslPolicyErrors)
{
    if (sslPolicyErrors == Engine::SslPolicyErrors::None) {
        return true;
    }
    if (sslPolicyErrors != Engine::SslPolicyErrors::RemoteCertificateChainErrors) {
        return false;
    }
    // Only chain errors: accept when a strict rebuild, with revocation checked over the whole chain
    // online and a one-minute budget, succeeds.
    Engine::X509ChainPolicy policy;
    policy.CheckRevocation = true;
    policy.RevocationOnline = true;
    policy.Timeout = std::chrono::minutes(1);
    Engine::X509ChainBuilder builder(policy);
    return builder.Build(certificate, chain.Presented);
}

} // namespace Corvane::Common
