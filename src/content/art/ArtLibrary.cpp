/*
 * Holds named pictures in one ordered list, with a map from name to position, and serves them by
 * name. The list is filled by running the painters on several threads, from finished images, or
 * with bare names whose pixels a source supplies by the same position. Get and Ref share one
 * lookup, which leads both to the placeholder when the name is unknown. The list must keep its
 * order after construction, because the map stores positions in it.
 */
#include "content/art/ArtLibrary.h"
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>
#include "content/art/ArtPainters.h"
#include "platform/Log.h"

namespace {

Image MakePlaceholder() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) img.At(x, y) = ((x / 16 + y / 16) % 2) ? 0xFFFF00FFu : 0xFF000000u;
    return img;
}

}  // namespace

ArtLibrary::ArtLibrary(Log* log, int threads) : m_log(log), m_placeholder(MakePlaceholder()) {
    const auto start = std::chrono::steady_clock::now();
    // Costliest first, so that a few threads finish together.
    static constexpr void (*kFamilies[])(ArtList&) = {PaintUpgradeBalls, PaintCollectBalls, PaintIcons, PaintSaws,
                                                     PaintBackgrounds, PaintInterface, PaintField};
    constexpr int kCount = int(std::size(kFamilies));
    // Each family writes only to the slot with its own index, so the workers share no mutable
    // state but the counter and need no lock.
    std::array<ArtList, kCount> parts;
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < kCount; i = next++) kFamilies[i](parts[size_t(i)]);
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // worker, the calling thread.
    int workers = threads > 0 ? threads : int(std::thread::hardware_concurrency());
    workers = std::clamp(workers, 1, kCount);
    std::vector<std::thread> pool;
    for (int i = 1; i < workers; ++i) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;   // no more threads: the calling thread draws what is left
        }
    }
    work();
    // The parts may be read only once every worker has finished; the workers also hold references
    // to these locals.
    for (std::thread& t : pool) t.join();

    // Names() order: balls, saws, field, icons, interface, backgrounds.
    for (int i : {0, 1, 3, 6, 2, 5, 4})
        for (auto& entry : parts[size_t(i)]) m_images.push_back(std::move(entry));
    // emplace keeps the first entry, so a repeated name would resolve to its earliest picture.
    for (size_t i = 0; i < m_images.size(); ++i) m_index.emplace(m_images[i].first, i);
    m_buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

ArtLibrary::ArtLibrary(std::vector<std::pair<std::string, Image>> images, Log* log)
    : m_log(log), m_images(std::move(images)), m_placeholder(MakePlaceholder()) {
    for (size_t i = 0; i < m_images.size(); ++i) m_index.emplace(m_images[i].first, i);
}

ArtLibrary::ArtLibrary(std::shared_ptr<const ImageSource> source, std::vector<std::string> names, Log* log)
    : m_log(log), m_source(std::move(source)), m_placeholder(MakePlaceholder()) {
    m_images.reserve(names.size());
    for (std::string& name : names) m_images.emplace_back(std::move(name), Image());
    for (size_t i = 0; i < m_images.size(); ++i) m_index.emplace(m_images[i].first, i);
}

const Image* ArtLibrary::Find(std::string_view name, size_t& index) const {
    auto it = m_index.find(name);
    if (it != m_index.end()) {
        index = it->second;
        return &m_images[index].second;
    }
    if (m_log)
        m_log->Error("ArtLibrary: no picture named \"" + std::string(name) +
                     "\"; showing the placeholder. Check the name against ArtLibrary::Names().");
    return nullptr;
}

const Image& ArtLibrary::Get(std::string_view name) const {
    size_t i = 0;
    const Image* image = Find(name, i);
    if (!image) return m_placeholder;
    // With a source the stored image is blank, so the index, not the pointer, selects the picture.
    return m_source ? m_source->Decoded(i) : *image;
}

ImageRef ArtLibrary::Ref(std::string_view name) const {
    size_t i = 0;
    const Image* image = Find(name, i);
    if (!image) return &m_placeholder;
    return m_source ? ImageRef(*m_source, i) : ImageRef(image);
}

// Asks the map directly instead of going through Find, so a miss writes no error line.
bool ArtLibrary::Has(std::string_view name) const { return m_index.find(name) != m_index.end(); }

std::vector<std::string> ArtLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(m_images.size());
    for (const auto& [name, image] : m_images) names.push_back(name);
    return names;
}
