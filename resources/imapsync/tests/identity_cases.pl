#!/usr/bin/perl
# The copy tool's header digest against the table of cases the check's envelope identity is held
# to: perl identity_cases.pl IMAPSYNC CASES.tsv. Prints one line a case that differs and exits 1.
use strict;
use warnings;
use Digest::SHA qw(sha256_hex);
use File::Spec;

my ($tool, $table) = @ARGV;
die "usage: $0 IMAPSYNC CASES.tsv\n" unless defined $table;
{
    local @ARGV;
    my $loaded = do File::Spec->rel2abs($tool);
    die "cannot load $tool: " . ($@ || $!) . "\n" unless $loaded;
}

sub unescaped {
    my ($field) = @_;
    my %named = (t => "\t", r => "\r", n => "\n", '\\' => '\\');
    $field =~ s/\\(?:x([0-9A-Fa-f]{2})|([trn\\]))/defined $1 ? chr hex $1 : $named{$2}/ge;
    return $field;
}

open(my $fh, '<:raw', $table) or die "cannot read $table: $!\n";
my ($cases, $wrong) = (0, 0);
while (my $line = <$fh>) {
    chomp $line;
    next if $line eq '' || $line =~ /^#/;
    my ($name, $date, $from, $address, $subject, @key) = map { unescaped($_) } split /\t/, $line, -1;
    die "not eight columns: $line\n" unless @key == 3;
    my $expected = join("\n", @key);
    $cases++;
    my $block = "Date: $date\r\nFrom: $from\r\nSubject: $subject\r\n\r\n";
    my %got = (
        'the identity text' => main::identity_text($date, main::sender_address($from), $subject),
        'the header digest' => main::header_digest($block),
        'the From address' => main::sender_address($from),
    );
    my %want = ('the identity text' => $expected, 'the header digest' => sha256_hex($expected), 'the From address' => $address);
    for my $what (sort keys %want) {
        next if $got{$what} eq $want{$what};
        $wrong++;
        printf "%s: %s is %s, not %s\n", $name, $what, map { my $v = $_; $v =~ s/([^\x20-\x7e])/sprintf '\\x%02X', ord $1/ge; $v } $got{$what}, $want{$what};
    }
}
die "no cases in $table\n" unless $cases;
print "$cases cases, $wrong differences\n";
exit($wrong ? 1 : 0);
