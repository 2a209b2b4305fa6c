#pragma once
#include <QString>

namespace morvel {

// What a link standing at the target means: where the user named the place, the run is refused
// (the link and its target named); where the suite expects a folder of its own, the link goes as
// a link and the built folder takes its place.
enum class LinkAtTarget { Refuse, Replace };

// What a folder standing at the target means: one the run rebuilds (a result made again) is
// replaced; where one may have appeared meanwhile (another user's new firm), nothing is.
enum class FolderAtTarget { Replace, Keep };

// A hidden folder of one builder's own to build in: `base` with a name of its own put before its
// ending ("…/.NOVA26-3fa9….zakladani", as a table being built gets one), made private and empty and held
// until the object goes, so that a second builder of the same thing builds beside it, never in
// it, and a sweep of what killed builders left (remove_unheld_building_folders) keeps it. Throws
// FileError (Czech).
class HeldBuildingFolder {
public:
    explicit HeldBuildingFolder(const QString& base);
    ~HeldBuildingFolder();
    HeldBuildingFolder(const HeldBuildingFolder&) = delete;
    HeldBuildingFolder& operator=(const HeldBuildingFolder&) = delete;

    const QString& path() const { return path_; }

private:
    QString path_;
    int fd_ = -1;
};

// Removes what killed builders left at `base` and at the names HeldBuildingFolder makes of it: each folder no builder holds
// any more, with everything in it, and a link there as a link (its target stays untouched).
void remove_unheld_building_folders(const QString& base);

// A hidden folder to build in, made private and empty: what a killed build left there, or a link
// planted under the name (its target stays untouched), goes first. Throws FileError (Czech).
void make_building_folder(const QString& path);

// Puts the whole folder `built` where `target` is, in one step that a kill cannot split: one
// rename over a missing or empty folder, one exchange over a folder that holds files (with
// FolderAtTarget::Keep, a rename over nothing: anything standing there is refused); the old
// folder then lies at the building name and is removed, a link there as a link. Throws FileError
// (Czech).
void place_built_folder(const QString& built, const QString& target, LinkAtTarget link = LinkAtTarget::Refuse,
                        FolderAtTarget folder = FolderAtTarget::Replace);

} // namespace morvel
