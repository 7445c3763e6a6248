#!/usr/bin/perl
# The copy tool's packed holdings of a folder against plain Perl hashes doing the same:
# perl packed_folders.pl IMAPSYNC. The UID cache (UidMap) under pairs set in and out of order,
# taken back and set again, across its merges; a folder's messages (Messages) listed out of order
# and with a UID twice; side 2's identities (Index) with copies of one identity and none. Prints
# one line a difference and exits 1.
use strict;
use warnings;
use FindBin;
use lib $FindBin::Bin;
use ToolTest qw(load_tool differs failures);

my ($tool) = @ARGV;
die "usage: $0 IMAPSYNC\n" unless defined $tool;
load_tool($tool);


# UID cache: a run's worth of sets (ascending, as copies are stored), then sets among them and
# after them out of order, beyond one merge's worth, some taken back; every lookup, the UIDs of
# side 2 and the file's lines agree with a hash.
{
    srand 7;
    my ($map, %model) = (UidMap->new);
    my $set = sub { my ($uid, $uid2) = @_; $map->set($uid, $uid2); $model{$uid} = $uid2 };
    $set->(2 * $_, 1_000_000 + $_) for 1 .. 70_000;
    for (1 .. 150_000) {
        my $uid = 1 + int rand 300_000;
        if (rand() < 0.1) { $map->remove($uid); delete $model{$uid} } else { $set->($uid, 1 + int rand 4_000_000) }
        differs("cache lookup of $uid after a change", $map->get($uid), $model{$uid}) if $_ % 997 == 0;
    }
    my $wrong = grep { ($map->get($_) // 0) != ($model{$_} // 0) } 1 .. 300_001;
    differs('cache lookups that differ', $wrong, 0);
    my $text = '';
    $map->lines(sub { $text .= $_[0] });
    differs('cache lines', $text, join('', map { "$_ $model{$_}\n" } sort { $a <=> $b } keys %model));
    my %uids2 = map { $_ => 1 } values %model;
    differs('side-2 UIDs', join(',', unpack 'N*', $map->uids2), join(',', sort { $a <=> $b } keys %uids2));
}

# Messages listed out of order, one UID twice (its last record counts), one listed by UID alone.
{
    my $messages = Messages->new;
    $messages->add(@$_) for [ 30, 'c' ], [ 10, 'a' ], [ 20, 'b' ], [ 10, 'a again' ];
    $messages->done;
    differs('UIDs in order', join(',', map { $messages->uid_at($_) } 0 .. $messages->count - 1), '10,20,30');
    differs("record of $_->[0]", $messages->record($_->[0]), $_->[1]) for [ 10, 'a again' ], [ 20, 'b' ], [ 30, 'c' ], [ 25, undef ];
    my $alone = Messages->of_uids(main::uid_vector(5, 3, 9, 3));
    differs('listed alone', join(',', map { $alone->listed_alone($_) ? $_ : () } 1 .. 10), '3,5,9');
    $alone->set(5, 'details');
    differs('record set', $alone->record(5), 'details');
    differs('still alone', $alone->listed_alone(9) ? 1 : 0, 1);
}

# Index: copies of one identity in UID order, taken one after another; an identity with none.
{
    my $opt = { useuid => 1 };
    my $messages = Messages->new;
    my %ids = (41 => 'x', 42 => 'y', 43 => 'x', 44 => '', 45 => 'x');
    $messages->add($_, main::record_of({ size => 10, flags => '', date => '', id => $ids{$_} })) for sort keys %ids;
    my $index = Index->new($opt, $messages->done);
    for my $case ([ x => '41,43,45' ], [ y => '42' ], [ z => '' ]) {
        my ($at, $count) = $index->group($case->[0]);
        differs("copies of $case->[0]", join(',', map { $index->uid_at($at + $_) } 0 .. $count - 1), $case->[1]);
    }
    my ($at) = $index->group('x');
    differs('taken', join(',', map { $index->take($at) } 1 .. 2), '1,2');
    my (undef, undef, $count) = main::key_on2($opt, { id => 'x', size => 10 }, $index, 0);
    differs('copies of x to pair', $count - $index->taken($at), 1);
}

exit(failures() ? 1 : 0);
